/*
 * Lets the user pick an object type and a fill-pattern table and writes both into a new .QLQ layer
 * query file. LoadQOMClass fills the two lists. A choice in the type list runs DescViewSelectItem,
 * which preselects a table, and then LBSignClick, which decides whether OK is enabled. FileName
 * links the writing to the step after closing: ButtonOKClick sets it only after a successful
 * write, and ExecuteModalOK looks up the new node by it. InitMethodForm clears this state, so it
 * has to run before LoadQOMClass.
 */
#include "methods/Meth_QLQ_New.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/Clock.h"
#include "base/Quarlo.IOUtils.h"
#include "base/SignRecords.h"
#include "base/StringList.h"
#include "config/TG_TranslationTypes.h"
#include "graphics/primitives/TG_SignLib.h"
#include "methods/MethodFormParts.h"
#include "methods/MethodsHostCommands.h"
#include "navigation/QOMSY_Nodes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "queries/TG_SVQ_LayerQueries.h"

namespace {
// The main-form command after a new layer query: code 2 with 93.
constexpr quint32 HCM_NewLayerQuery = 2;
constexpr qint32 HCM_NewLayerQueryParam = 93;
}  // namespace

TQLQNewDlg::TQLQNewDlg(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("TQLQNewDlg"));
  auto* top = new QVBoxLayout(this);
  top->addLayout(NewMethodHead(this, Image1, LB2));
  LBArten = new QLabel(this);
  top->addWidget(LBArten);
  DescView = new QTreeWidget(this);
  DescView->setObjectName(QStringLiteral("DescView"));
  DescView->setColumnCount(2);
  DescView->setHeaderHidden(true);
  DescView->setRootIsDecorated(false);
  DescView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DescView->setSelectionMode(QAbstractItemView::SingleSelection);
  DescView->setColumnWidth(0, 320);
  DescView->setColumnWidth(1, 85);
  // With sorting on, a row can move as soon as its text is set, so the code keeps item pointers
  // and never addresses a row by its index.
  DescView->setSortingEnabled(true);
  DescView->sortByColumn(0, Qt::AscendingOrder);
  top->addWidget(DescView, 2);
  LBSigns = new QLabel(this);
  top->addWidget(LBSigns);
  LBSign = new QListWidget(this);
  LBSign->setObjectName(QStringLiteral("LBSign"));
  top->addWidget(LBSign, 1);
  // The buddies let a mnemonic in a label's text move the focus to the list below it.
  LBArten->setBuddy(DescView);
  LBSigns->setBuddy(LBSign);
  top->addLayout(NewMethodButtonRow(this, {&ButtonOK, &ButtonCancel, &ButtonHelp}));
  ButtonOK->setDefault(true);
  QuarloConnect(DescView, &QTreeWidget::itemSelectionChanged, this, [this] { DescViewSelectItem(); });
  QuarloConnect(LBSign, &QListWidget::itemSelectionChanged, this, [this] { LBSignClick(); });
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  setMinimumSize(460, 420);
  resize(460, 440);
}

void TQLQNewDlg::InitLanguageCaptions() {
  setWindowTitle(ResStr(4423));
  LB2->setText(ResStr(4425));
  LBArten->setText(ResStr(2329));
  LBSigns->setText(WithColon(ResStr(2556)));
  ButtonOK->setText(ResStr(1651));
  ButtonCancel->setText(ResStr(1652));
  ButtonHelp->setText(ResStr(2684));
}

void TQLQNewDlg::InitMethodForm() {
  MethodImage = 85;
  Image1->setPixmap(MethodPicturePixmap(MethodImage));
  SVQNode = nullptr;
  ResLTPDesc.clear();
  ResSignDesc.clear();
  FileName.clear();
  // No table is selected at this point, so this call disables OK.
  LBSignClick();
}

// Returns false for a node of another class before anything in the form changes. Without object
// type definitions the type list stays empty, but the form still opens.
bool TQLQNewDlg::LoadQOMClass(void* Node) {
  auto* node = QuarloDynCast<TQOMSY_LayerQueries>(static_cast<TG_Quarlo*>(Node));
  if (!node) return false;
  SVQNode = node;
  DescView->clear();
  if (const TGClass_ObjectTypeDefinitions* lib = SystemObjectTypeDefinitions()) {
    TStringList lines;
    lib->GetObjectTypeNames(lines, QStringLiteral("$QLQTYPES"));
    for (int i = 0; i < lines.Count(); ++i) {
      // Each line is "name [descriptor]".
      const QString line = lines[i];
      // The last bracket is searched because the name may hold brackets of its own. "SEP 3
      // [ABDBSEP3]" gives "ABDBSEP3]" after the bracket and "ABDBSEP3" once the closing one is cut
      // off.
      const qsizetype open = line.lastIndexOf(u'[');
      const QString descriptor = open < 0 ? QString() : line.mid(open + 1).chopped(1);
      const TGClass_ObjectType* type = lib->FindObjectType(descriptor, false);
      // Descriptors without a definition, and types that are no layer description standard code,
      // are left out of the list.
      if (!type || !IsLayerDescriptionStandardCode(type->Descriptor())) continue;
      auto* item = new QTreeWidgetItem(DescView);
      item->setText(0, type->GetDisplayNameCLDefault());
      item->setText(1, type->Descriptor());
    }
  }
  LBSign->clear();
  // Without a sign registry the list stays empty, and OK can then never be enabled.
  if (const TSGN_SgnReg* signs = SignRegistry()) LBSign->addItems(signs->SGN_List);
  LBSignClick();
  return true;
}

// Fills the form with one sample type and the registered tables. SVQNode is not set here.
void TQLQNewDlg::SetHelpCtrlClassMode(bool) {
  DescView->clear();
  auto* item = new QTreeWidgetItem(DescView);
  item->setText(0, QStringLiteral("SEP 3"));
  item->setText(1, QStringLiteral("ABDBSEP3"));
  LBSign->clear();
  if (const TSGN_SgnReg* signs = SignRegistry()) LBSign->addItems(signs->SGN_List);
}

void TQLQNewDlg::DescViewSelectItem() {
  const QList<QTreeWidgetItem*> chosen = DescView->selectedItems();
  if (chosen.isEmpty()) {
    ResLTPDesc.clear();
    LBSign->clearSelection();
    LBSign->setCurrentRow(-1);
  } else {
    // Column 1 holds the descriptor, so the result does not depend on the display name or the sort
    // order.
    ResLTPDesc = chosen.first()->text(1);
    QString table;
    const TGClass_ObjectTypeDefinitions* lib = SystemObjectTypeDefinitions();
    if (lib && TranslationTypesInstance())
      table = TranslationTypesInstance()->GetSignTable(lib->FindObjectTypeTranslationID(ResLTPDesc));
    // MatchFixedString compares the whole text without regard to case, so a table is found even if
    // its name is written differently in the registry.
    const QList<QListWidgetItem*> found =
        table.isEmpty() ? QList<QListWidgetItem*>() : LBSign->findItems(table, Qt::MatchFixedString);
    if (found.isEmpty()) {
      LBSign->clearSelection();
      LBSign->setCurrentRow(-1);
    } else {
      LBSign->setCurrentItem(found.first());
    }
  }
  // Needed although the table list has its own signal: if the preselected table was already
  // selected, no signal comes, yet OK also depends on the type just chosen.
  LBSignClick();
}

// Without a selected table ResSignDesc keeps its former value, which goes nowhere because OK is
// disabled.
void TQLQNewDlg::LBSignClick() {
  const QList<QListWidgetItem*> chosen = LBSign->selectedItems();
  if (chosen.isEmpty()) {
    ButtonOK->setEnabled(false);
    return;
  }
  ResSignDesc = chosen.first()->text();
  ButtonOK->setEnabled(!DescView->selectedItems().isEmpty());
}

void TQLQNewDlg::WriteNewFile(const QString& AFileName) {
  TQuarloPtr<TGClass_SVQ_LayerQuery> query = TGClass_SVQ_LayerQuery::CreateRoot();
  query->SetObjectTypeDesc(ResLTPDesc);
  query->SetSignDesc(ResSignDesc);
  query->SetModifyTimeStamp(Now());
  // The checked writer fills a new file beside the name and puts it in place only whole.
  query->SaveQuarloClassToFile(AFileName);
}

void TQLQNewDlg::ButtonOKClick() {
  // Cleared first, so a cancelled dialog leaves no name of an earlier attempt for ExecuteModalOK.
  FileName.clear();
  QString chosen;
  if (SaveFileDialogFilter(ResStr(4424), chosen, QStringLiteral("QLQNew"), false)) {
    // The test ignores case: "walls.qlq" stays as it is, while "walls" becomes "walls.QLQ".
    if (!chosen.endsWith(QStringLiteral(".QLQ"), Qt::CaseInsensitive)) chosen += QStringLiteral(".QLQ");
    try {
      WriteNewFile(chosen);
    } catch (const std::exception& e) {
      if (QuarloUIBridge().UIOnShowException()) QuarloUIBridge().UIOnShowException()(e);
      return;
    }
    FileName = chosen;
    // A folder searched already stays as it is listed.
    TSVQ_LayerQueries* registry = GlobalLayerQueries();
    if (registry && !FolderListed(registry->SearchFolders, ExtractFilePath(FileName)))
      registry->AddSearchPath(ExtractFilePath(FileName));
    // The folder node is read again after the search path was extended and before the form closes,
    // so that ExecuteModalOK can find the new file among its nodes.
    if (SVQNode) SVQNode->Refresh(true, false);
  }
  accept();
}

void TQLQNewDlg::ExecuteModalOK(bool& TreeFocus) {
  // The node is null when the dialog was cancelled, when no folder node was loaded, or when the
  // folder does not list the file. TreeFocus is then true and no command is posted.
  TQOMSY_LayerQuery* node = SVQNode && !FileName.isEmpty() ? SVQNode->GetSVQueryByFileName(FileName) : nullptr;
  if (!node) {
    TreeFocus = true;
    return;
  }
  node->TreeViewUI_SelectNode();
  PostHostCommand(HCM_NewLayerQuery, HCM_NewLayerQueryParam);
  TreeFocus = false;
}
