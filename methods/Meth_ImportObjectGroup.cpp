/*
 * Guides the user through turning rows of a source file into a new group of database objects, in
 * three pages held by one layout with one page shown at a time. The data-source page supplies a
 * table and its column names, the link page pairs those columns with fields of a chosen object
 * table, and the last page previews the matches and stores the group. FImportObjectGroup carries
 * the settings between the pages, while the grids are views on its tables that are dropped on each
 * page change and built again. InitMethodForm has to run before LoadQOMClass, because filling the
 * table list already works on FImportObjectGroup. FInSetup mutes the change handlers while code,
 * not the user, sets the controls.
 */
#include "methods/Meth_ImportObjectGroup.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/EXT_EXC.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Progress.h"
#include "exchange/import/QuarloImportHelper.h"
#include "gui/grid/QuarloCxGrid.h"
#include "methods/Dlg_UseMulti_Protokoll.h"
#include "methods/ImportFormParts.h"
#include "methods/MethodFormParts.h"
#include "methods/QuarloImportFilePreview.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "project/TG_Database.h"
#include "project/TG_DatabaseProject.h"
#include "queries/TG_GQQuery.h"
#include "queries/TG_GQResult.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"
#include "ui/Quarlo.ViewImages.h"

namespace {
constexpr quint16 MsgCaption = 4484;  // "Import groups"
const QColor InvalidLinkColor(0xFF, 0xC7, 0xCE);
const QColor SingleColor(215, 228, 188);
const QColor MultiColor(178, 161, 199);
// This column of the import data holds the match state of a row. The preview finds it by name,
// colours the cells by it and hides it as a column.
const QString StateField = QStringLiteral("IMPOBJECTGROUPSTATE");
// Descriptor of the table that CheckTableDesc falls back to when the link names a table that is
// not in the list. It is looked up in the database structures, while the other listed tables come
// from the object type definitions.
const QString RegistryDesc = QStringLiteral("LOCREG");

QToolButton* StepButton(QWidget* AParent, const QString& AName, qint32 AGlyph) {
  return NewImportStepButton(AParent, AName, AGlyph, 110);
}

QString WithColon(quint16 AID) { return ResStr(AID) + u':'; }

// Builds one searchable list column and hands its parts back through the reference parameters. The
// panel is still empty here: the caller puts the list into it, and its stretch of 1 lets it take
// the height that the label and the search field leave.
QWidget* ListColumn(QWidget* AParent, QLabel*& ALabel, QLineEdit*& ASearch, QWidget*& APanel) {
  QVBoxLayout* l = nullptr;
  QWidget* w = NewLinkListColumn(AParent, ALabel, ASearch, l);
  APanel = NewGridPanel(w);
  l->addWidget(APanel, 1);
  return w;
}
}  // namespace

// Creates the controls without texts or data: InitLanguageCaptions sets the texts, and
// InitMethodForm adds the file preview and the import settings. The data-source page is the one
// left visible at the end, so VisiblePage starts with it.
TMeth_ImportObjectGroup::TMeth_ImportObjectGroup(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  setObjectName(QStringLiteral("Meth_ImportObjectGroup"));
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint);
  auto* top = new QVBoxLayout(this);
  QHBoxLayout* head = NewMethodHead(this, MethodIcon, LBHelp);
  LBHelp->setMinimumWidth(200);
  Btn_DataSource = StepButton(this, QStringLiteral("Btn_DataSource"), 25);
  Btn_ObjectLink = StepButton(this, QStringLiteral("Btn_ObjectLink"), 250);
  Btn_Execute = StepButton(this, QStringLiteral("Btn_Execute"), 374);
  for (QToolButton* b : {Btn_DataSource, Btn_ObjectLink, Btn_Execute}) {
    head->addWidget(b);
    // The button is captured by value because the loop variable changes with each pass.
    // Btn_ClassClick compares this pointer to tell the steps apart.
    QuarloConnect(b, &QToolButton::clicked, this, [this, b] { Btn_ClassClick(b); });
  }
  top->addLayout(head);

  auto* pages = new QVBoxLayout;
  PNDataSource = new QWidget(this);
  PNDataSource->setObjectName(QStringLiteral("PNDataSource"));
  new QVBoxLayout(PNDataSource);
  PNDataSource->layout()->setContentsMargins(0, 0, 0, 0);
  PNObjectLink = new QWidget(this);
  PNExecute = new QWidget(this);
  // The three pages lie below each other in the same layout with equal stretch. A hidden widget
  // takes no room in a Qt layout, so the single visible page fills the whole area; showing two at
  // once would split it.
  for (QWidget* p : {PNDataSource, PNObjectLink, PNExecute}) pages->addWidget(p, 1);
  BuildObjectLinkPage();
  BuildExecutePage();
  top->addLayout(pages, 1);

  auto* bottom = new QHBoxLayout;
  BTLoadConfig = new QPushButton(this);
  BTSaveConfig = new QPushButton(this);
  bottom->addWidget(BTLoadConfig);
  bottom->addWidget(BTSaveConfig);
  bottom->addStretch();
  ButtonHelp = new QPushButton(this);
  ButtonCancel = new QPushButton(this);
  bottom->addWidget(ButtonHelp);
  bottom->addWidget(ButtonCancel);
  top->addLayout(bottom);
  QuarloConnect(BTLoadConfig, &QPushButton::clicked, this, [this] { BTLoadConfigClick(); });
  QuarloConnect(BTSaveConfig, &QPushButton::clicked, this, [this] { BTSaveConfigClick(); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { done(2); });
  PNObjectLink->hide();
  PNExecute->hide();
  resize(900, 620);
}

void TMeth_ImportObjectGroup::BuildObjectLinkPage() {
  auto* page = new QVBoxLayout(PNObjectLink);
  page->setContentsMargins(0, 0, 0, 0);
  GBObjectLink = new QGroupBox(PNObjectLink);
  page->addWidget(GBObjectLink);
  auto* g = new QVBoxLayout(GBObjectLink);
  auto* tableRow = new QHBoxLayout;
  LBObjectTables = new QLabel(GBObjectLink);
  CBObjectTable = new QComboBox(GBObjectLink);
  CBObjectTable->setMinimumWidth(280);
  tableRow->addWidget(LBObjectTables);
  tableRow->addWidget(CBObjectTable);
  tableRow->addStretch();
  g->addLayout(tableRow);
  auto* row = new QHBoxLayout;
  // The helper makes a label for each column, but the left list goes without one, so its label is
  // held only in a local variable and hidden at once. The parent widget still owns it.
  QLabel* dbLabel = nullptr;
  row->addWidget(ListColumn(GBObjectLink, dbLabel, EDObjectLinkSearch, PNParametersDB), 1);
  dbLabel->hide();
  row->addWidget(ListColumn(GBObjectLink, LBParameterDataSource, EDObjectLinkDataSearch, PNParametersData), 1);
  FParameterListDB = new TImportLinkList(PNParametersDB);
  FParameterListDB->setObjectName(QStringLiteral("ParameterListDB"));
  PNParametersDB->layout()->addWidget(FParameterListDB);
  FParameterListData = new TImportLinkList(PNParametersData);
  FParameterListData->setObjectName(QStringLiteral("ParameterListData"));
  PNParametersData->layout()->addWidget(FParameterListData);
  auto* links = new QWidget(GBObjectLink);
  auto* ll = new QVBoxLayout(links);
  ll->setContentsMargins(0, 0, 0, 0);
  LBParameterLinks = new QLabel(links);
  ll->addWidget(LBParameterLinks);
  PNParameterLinks = NewGridPanel(links);
  ll->addWidget(PNParameterLinks, 1);
  QHBoxLayout* buttons =
      NewLinkButtonRow(links, BTObjectLinkAuto, BTObjectLinkDelete, BTObjectLinkDeleteAll, BTObjectLinkDeleteInvalid);
  buttons->addStretch();
  ll->addLayout(buttons);
  LBParameterIV = NewInvalidLinkLegend(links);
  ll->addWidget(LBParameterIV);
  row->addWidget(links, 2);
  g->addLayout(row, 1);

  ConnectImportLinkLists(this, FParameterListDB, FParameterListData,
                         [this](QTreeWidgetItem* AFieldNode, QTreeWidgetItem* AColumnNode) { LinkNodes(AFieldNode, AColumnNode); });
  // The signal activated comes only from a choice by the user. The setCurrentIndex in
  // CheckTableDesc therefore does not come back here as a table change; currentIndexChanged would
  // do that.
  QuarloConnect(CBObjectTable, &QComboBox::activated, this, [this] { ObjectLink_TableChange(); });
  // Each keystroke in a search field refills only its own list. The links already made and their
  // grid are not touched.
  QuarloConnect(EDObjectLinkSearch, &QLineEdit::textChanged, this, [this] { FillDatabaseFieldList(); });
  QuarloConnect(EDObjectLinkDataSearch, &QLineEdit::textChanged, this, [this] { FillDataSourceList(); });
  QuarloConnect(BTObjectLinkAuto, &QPushButton::clicked, this, [this] { ObjectLink_Auto(); });
  QuarloConnect(BTObjectLinkDelete, &QPushButton::clicked, this, [this] { ObjectLink_Delete(); });
  QuarloConnect(BTObjectLinkDeleteAll, &QPushButton::clicked, this, [this] { ObjectLink_DeleteAll(); });
  QuarloConnect(BTObjectLinkDeleteInvalid, &QToolButton::clicked, this, [this] { ObjectLink_DeleteInvalid(); });
}

void TMeth_ImportObjectGroup::BuildExecutePage() {
  auto* page = new QVBoxLayout(PNExecute);
  page->setContentsMargins(0, 0, 0, 0);
  GBExecute = new QGroupBox(PNExecute);
  page->addWidget(GBExecute);
  auto* g = new QHBoxLayout(GBExecute);

  auto* left = new QVBoxLayout;
  PNExecuteGrid = new QWidget(GBExecute);
  auto* grid = new QVBoxLayout(PNExecuteGrid);
  grid->setContentsMargins(0, 0, 0, 0);
  QHBoxLayout* title = NewPreviewTitle(PNExecuteGrid, LBExecutePreview, CBPreviewFilter);
  title->addStretch();
  grid->addLayout(title);
  PNExecutePreview = NewPreviewPanel(PNExecuteGrid, LBBuildPreview);
  grid->addWidget(PNExecutePreview, 1);
  PNExecuteLegend = new QWidget(PNExecuteGrid);
  auto* legend = new QHBoxLayout(PNExecuteLegend);
  legend->setContentsMargins(0, 0, 0, 0);
  LBEL_Single = new QLabel(PNExecuteLegend);
  LBEL_Multi = new QLabel(PNExecuteLegend);
  LBEL_No = new QLabel(PNExecuteLegend);
  legend->addWidget(NewLegendPanel(PNExecuteLegend, SingleColor));
  legend->addWidget(LBEL_Single);
  legend->addSpacing(12);
  legend->addWidget(NewLegendPanel(PNExecuteLegend, MultiColor));
  legend->addWidget(LBEL_Multi);
  legend->addSpacing(12);
  legend->addWidget(NewLegendPanel(PNExecuteLegend, Qt::white));
  legend->addWidget(LBEL_No);
  legend->addStretch();
  // The legend starts hidden, and SetHelpDemonstration shows it for the picture of this page.
  PNExecuteLegend->hide();
  grid->addWidget(PNExecuteLegend);
  left->addWidget(PNExecuteGrid, 1);

  // The protocol shares the left column with the preview grid. Execute_ShowProtocolPage shows
  // exactly one of the two, so each gets the full height.
  PNExecuteProtocol = NewProtocolPanel(GBExecute, LBProtocol, MemoProtocoll, BTSaveProtocol);
  left->addWidget(PNExecuteProtocol, 1);
  g->addLayout(left, 1);

  auto* right = new QVBoxLayout;
  GBCompareOptions = new QGroupBox(GBExecute);
  auto* co = new QVBoxLayout(GBCompareOptions);
  CBCase = new QCheckBox(GBCompareOptions);
  co->addWidget(CBCase);
  right->addWidget(GBCompareOptions);
  GBExecuteNow = new QGroupBox(GBExecute);
  auto* en = new QGridLayout(GBExecuteNow);
  LBGroupName = new QLabel(GBExecuteNow);
  EDGroupName = new QLineEdit(GBExecuteNow);
  EDGroupName->setMinimumWidth(180);
  BTExecuteNow = new QPushButton(GBExecuteNow);
  en->addWidget(LBGroupName, 0, 0);
  en->addWidget(EDGroupName, 0, 1);
  en->addWidget(BTExecuteNow, 1, 0, 1, 2);
  right->addWidget(GBExecuteNow);
  right->addStretch();
  g->addLayout(right);

  QuarloConnect(CBCase, &QCheckBox::clicked, this, [this] { Execute_CaseClick(); });
  QuarloConnect(CBPreviewFilter, &QComboBox::currentIndexChanged, this, [this] { Execute_CBPreviewFilterChange(); });
  // Execute_ExecuteNowClick passes its errors on after restoring the preview. They are caught and
  // shown here because an exception must not travel out of a slot into Qt's event loop.
  QuarloConnect(BTExecuteNow, &QPushButton::clicked, this, [this] {
    try {
      Execute_ExecuteNowClick();
    } catch (const std::exception& e) {
      ShowImportError(e);
    }
  });
  QuarloConnect(BTSaveProtocol, &QPushButton::clicked, this, [this] { Execute_SaveProtocolClick(); });
}

void TMeth_ImportObjectGroup::InitLanguageCaptions() {
  setWindowTitle(ResStr(MsgCaption));
  SetHelpText({ResStr(8935), ResStr(8938), ResStr(8936), ResStr(8937)});
  ButtonCancel->setText(ResStr(1659));
  ButtonHelp->setText(ResStr(2684));
  GBObjectLink->setTitle(ResStr(4140));
  LBObjectTables->setText(WithColon(1946));
  LBParameterDataSource->setText(WithColon(3141));
  LBParameterLinks->setText(WithColon(8879));
  BTObjectLinkAuto->setText(ResStr(8880));
  BTObjectLinkDelete->setText(ResStr(1324));
  BTObjectLinkDeleteAll->setText(ResStr(8882));
  LBParameterIV->setText(ResStr(8884));
  BTObjectLinkDeleteInvalid->setToolTip(ResStr(8883));
  GBExecute->setTitle(ResStr(2303));
  LBBuildPreview->setText(ResStr(8919));
  LBExecutePreview->setText(WithColon(8923));
  // Clearing a combo box and adding its first entry both change the current index, here to -1 and
  // then to 0, and each change would run the preview filter. The signals stay blocked until the
  // list is complete. The entries must keep the order of ImportObjectGroupFilters, since the
  // filter is later picked by the index together with that array.
  CBPreviewFilter->blockSignals(true);
  CBPreviewFilter->clear();
  for (const TImportObjectGroupFilter& f : ImportObjectGroupFilters) CBPreviewFilter->addItem(ResStr(f.LongText));
  CBPreviewFilter->setCurrentIndex(0);
  CBPreviewFilter->blockSignals(false);
  GBCompareOptions->setTitle(ResStr(4487));
  CBCase->setText(ResStr(2610));
  LBEL_Single->setText(ResStr(4488));
  LBEL_Multi->setText(ResStr(4499));
  LBEL_No->setText(ResStr(4503));
  GBExecuteNow->setTitle(ResStr(5963));
  LBGroupName->setText(WithColon(4504));
  BTExecuteNow->setText(ResStr(8930));
  BTSaveProtocol->setText(ResStr(8956));
  LBProtocol->setText(WithColon(6634));
  Btn_DataSource->setText(ResStr(3141));
  Btn_ObjectLink->setText(ResStr(4140));
  Btn_Execute->setText(ResStr(2303));
  BTLoadConfig->setText(ResStr(8943));
  BTSaveConfig->setText(ResStr(8944));
}

void TMeth_ImportObjectGroup::InitMethodForm() {
  // The size the form has at this moment becomes its smallest size, so this has to follow the
  // resize in the constructor.
  MethodIcon->setPixmap(MethodPicturePixmap(158));
  setMinimumSize(size());
  FDatabase = nullptr;
  FNode = nullptr;
  FInSetup = false;
  FImportFilePreview = new TQuarloImportFilePreview(PNDataSource);
  PNDataSource->layout()->addWidget(FImportFilePreview);
  // Both callbacks are set before FImportObjectGroup exists. The handlers test it for null, so a
  // change reported by the preview during this setup does nothing.
  FImportFilePreview->OnChange = [this] { DataSource_OnDataSourceChange(); };
  FImportFilePreview->OnDateFormatChange = [this] { DataSource_OnDateFormatChange(); };
  FImportFilePreview->QuarloRegKey = QStringLiteral("OBJECTGROUPIMPORT");
  FImportFilePreview->SelectAllRecords = false;
  FImportFilePreview->SetAllowDelete(true);
  FImportFilePreview->SetFormatOptionsVisible(false);
  FImportObjectGroup = TGClass_ImportObjectGroup::CreateRoot();
  FParameterListDB->PrepareAsListBox(3050, csoAscending);
  FParameterListDB->AddColumn(quint16(3470), 65);
  FParameterListData->PrepareAsListBox(3141, csoNone);
  for (TImportLinkList* l : {FParameterListDB, FParameterListData}) {
    l->setDragDropMode(QAbstractItemView::DragDrop);
    l->setContentsMargins(8, 52, 5, 5);
  }
  Btn_DataSource->setChecked(true);
}

void TMeth_ImportObjectGroup::DoneMethodForm() {
  // The preview goes first and its pointer is cleared, after which SourceTable answers null. Both
  // grids are deleted before FImportObjectGroup and FHelpImportData are released, because they
  // display tables that belong to those objects.
  delete FImportFilePreview;
  FImportFilePreview = nullptr;
  ReleaseObjectLinks();
  ReleaseExecutePreview();
  FImportObjectGroup.reset();
  FHelpImportData.reset();
}

bool TMeth_ImportObjectGroup::LoadQOMClass(void* ANode) {
  // Only an objects node with an open database is accepted. The checks come before the
  // assignments, so a refused node leaves FDatabase and FNode as they were.
  auto* node = QuarloDynCast<TQOMDB_Objects>(static_cast<TG_Quarlo*>(ANode));
  TGClass_Database* db = node ? node->GetDatabase() : nullptr;
  if (!db || !db->IsOpen()) return false;
  FDatabase = db;
  FNode = node;
  FillObjectTables();
  return true;
}

int TMeth_ImportObjectGroup::GetHelpID() {
  if (PNDataSource->isVisibleTo(this)) return 10842;
  if (PNObjectLink->isVisibleTo(this)) return 10847;
  return 10852;
}

// The test is isVisibleTo and not isVisible, so the answer is right even while the form itself is
// not on screen yet. The data-source page is the answer when neither of the other two is shown.
TMeth_ImportObjectGroup::TGroupImportPage TMeth_ImportObjectGroup::VisiblePage() const {
  if (PNObjectLink->isVisibleTo(this)) return gipObjectLink;
  if (PNExecute->isVisibleTo(this)) return gipExecute;
  return gipDataSource;
}

void TMeth_ImportObjectGroup::SetHelpText(const QStringList& ATexts) { LBHelp->setText(ATexts.join(u' ')); }

// Gives null when the preview is already gone, when it has no helper and when no data was read.
// Callers use this as the test for an open source and do not own the table.
TGClass_Table* TMeth_ImportObjectGroup::SourceTable() const {
  TQuarloImportHelper* helper = FImportFilePreview ? FImportFilePreview->ImportHelper() : nullptr;
  return helper && helper->HasImportData() ? helper->ImportData() : nullptr;
}

// --- the table list

void TMeth_ImportObjectGroup::FillObjectTables() {
  // The list is gathered from the registry structure and from the core structures whose Tab_Type
  // is 1. An entry without a display name shows its descriptor instead, and this is settled before
  // sorting so that it is sorted by the text the user sees. The descriptor travels as item data,
  // and the code goes by it and not by the caption.
  CBObjectTable->clear();
  if (!FDatabase) return;
  QList<std::pair<QString, QString>> entries;  // display name, descriptor
  if (TGClass_TableStructures* structures = FDatabase->DatabaseStructures())
    if (TGClass_TableStructure* reg = structures->TableStructureByDescriptor(RegistryDesc))
      entries.append({reg->Description() ? reg->Description()->DisplayNameCLDefault() : RegistryDesc, RegistryDesc});
  if (TGClass_ObjectTypeDefinitions* defs = FDatabase->ObjectTypeDefinitions())
    for (TGClass_TableStructure* s : defs->DefinitionsCoreStructures())
      if (s->Description() && s->Description()->Tab_Type() == 1)
        entries.append({s->Description()->DisplayNameCLDefault(), s->StructureDescriptor()});
  for (auto& e : entries)
    if (e.first.isEmpty()) e.first = e.second;
  std::sort(entries.begin(), entries.end(),
            [](const auto& A, const auto& B) { return A.first.compare(B.first, Qt::CaseInsensitive) < 0; });
  for (const auto& e : entries) CBObjectTable->addItem(e.first, e.second);
  // With no table to offer, the link keeps the descriptor it has and the form still loads.
  if (CBObjectTable->count() == 0) return;
  CheckTableDesc();
}

QStringList TMeth_ImportObjectGroup::ObjectTableDescriptors() const {
  QStringList out;
  for (int i = 0; i < CBObjectTable->count(); ++i) out << CBObjectTable->itemData(i).toString();
  return out;
}

// Brings the combo box and the link's table into agreement. A link holding "locreg" finds the
// listed "LOCREG" and takes over that spelling, which matters because FillDatabaseFieldList
// compares descriptors with regard to case. An unknown descriptor falls back to the registry, then
// to the first entry, and with an empty list to an empty descriptor and index -1.
void TMeth_ImportObjectGroup::CheckTableDesc() {
  TGClass_ImportObjectGroupObjectLink* link = FImportObjectGroup->ObjectLink();
  int index = -1;
  for (int i = 0; i < CBObjectTable->count(); ++i)
    if (CBObjectTable->itemData(i).toString().compare(link->TableDesc(), Qt::CaseInsensitive) == 0) index = i;
  if (index < 0) {
    index = CBObjectTable->findData(RegistryDesc);
    if (index < 0) index = CBObjectTable->count() > 0 ? 0 : -1;
    link->SetTableDesc(index < 0 ? QString() : CBObjectTable->itemData(index).toString());
  } else {
    // The listed descriptor's own spelling.
    link->SetTableDesc(CBObjectTable->itemData(index).toString());
  }
  CBObjectTable->setCurrentIndex(index);
}

// --- steps

void TMeth_ImportObjectGroup::Btn_ClassClick(QObject* ASender) {
  if (ASender == Btn_DataSource) {
    // A click on the step already shown opens the file dialog as long as no data is loaded. Once a
    // source is there, the same click just shows the page again.
    if (VisiblePage() == gipDataSource && !SourceTable()) {
      FImportFilePreview->OpenFile();
      return;
    }
    ShowStep(gipDataSource);
  } else if (ASender == Btn_ObjectLink) {
    ShowStep(gipObjectLink);
  } else if (ASender == Btn_Execute) {
    ShowStep(gipExecute);
  }
}

// Switches the page and builds its content afresh. Both grids are dropped first whatever the
// target is, so a page never comes back with a grid made for earlier links or an earlier match.
void TMeth_ImportObjectGroup::ShowStep(TGroupImportPage APage) {
  ReleaseObjectLinks();
  ReleaseExecutePreview();
  PNDataSource->setVisible(APage == gipDataSource);
  PNObjectLink->setVisible(APage == gipObjectLink);
  PNExecute->setVisible(APage == gipExecute);
  // The array is indexed with the page value, so its order has to follow that of TGroupImportPage.
  QToolButton* buttons[] = {Btn_DataSource, Btn_ObjectLink, Btn_Execute};
  buttons[APage]->setChecked(true);
  switch (APage) {
    case gipDataSource:
      SetHelpText({ResStr(8935), ResStr(8938), ResStr(8936), ResStr(8937)});
      break;
    case gipObjectLink:
      SetHelpText({ResStr(4521), ResStrFmt(8892, {ResStr(1137), ResStr(3141)})});
      RefreshObjectLinks(false);
      break;
    case gipExecute:
      SetHelpText({ResStr(8971), ResStr(4535), ResStr(4536), ResStrFmt(8973, {ResStr(8930)})});
      // A protocol left from an earlier run is put away before the page is set up. This also frees
      // the run button and the case option, which stay locked while the protocol is shown.
      Execute_ShowProtocolPage(false);
      SetupExecutePage();
      break;
  }
}

// --- data source

void TMeth_ImportObjectGroup::DataSource_OnDataSourceChange() {
  // LoadConfigFile sets FInSetup while it moves loaded settings into the preview. Without this
  // test, a change reported in between could write half-set controls back over the loaded
  // settings.
  if (FInSetup || !FImportObjectGroup) return;
  TQuarloImportHelper* helper = FImportFilePreview->ImportHelper();
  FImportObjectGroup->DataSource()->SetFirstLineHeader(FImportFilePreview->FirstLineHeader());
  FImportObjectGroup->DataSource()->SetTableName(helper->SelectedTable());
  // The names stay empty when no data could be read. The link then gets an empty column list, so
  // the link page does not offer columns of a source opened before.
  QStringList names;
  if (helper->HasImportData()) helper->GetSourceFieldNames(names);
  FImportObjectGroup->ObjectLink()->DataSourceItems = names;
  setWindowTitle(WithColon(MsgCaption) + u' ' + helper->SelectedFile());
}

void TMeth_ImportObjectGroup::DataSource_OnDateFormatChange() {
  if (FInSetup || !FImportObjectGroup) return;
  FImportObjectGroup->DataSource()->SetDateFormat(FImportFilePreview->EDDateFormat->text());
}

// --- object links

void TMeth_ImportObjectGroup::ObjectLink_TableChange() {
  if (FInSetup || CBObjectTable->currentIndex() < 0) return;
  FImportObjectGroup->ObjectLink()->SetTableDesc(CBObjectTable->currentData().toString());
  RefreshObjectLinks(true);
}

void TMeth_ImportObjectGroup::FillDatabaseFieldList() {
  // A help picture has no database to read fields from. The return comes before the list is
  // cleared, and SetHelpDemonstration adds its own sample row afterwards.
  if (IsHelpPicture()) return;
  FParameterListDB->clear();
  TGClass_ImportObjectGroupObjectLink* link = FImportObjectGroup->ObjectLink();
  // Only a listed table's fields: the structure is the database's own.
  const TGClass_TableStructure* structure = nullptr;
  if (ObjectTableDescriptors().contains(link->TableDesc())) {
    if (link->TableDesc() == RegistryDesc)
      structure = FDatabase->DatabaseStructures() ? FDatabase->DatabaseStructures()->TableStructureByDescriptor(RegistryDesc)
                                                  : nullptr;
    else if (FDatabase->ObjectTypeDefinitions())
      structure = FDatabase->ObjectTypeDefinitions()->FindDefinitionsCoreStructure(link->TableDesc());
  }
  // This call is also the way the link learns the fields of its table, so BuildPreview and
  // LinkNodes depend on it and not just the visible list. It has to come before TableFields is
  // read; an unlisted table passes null.
  link->SetupTableFields(structure ? structure->FieldDefs() : nullptr);
  const TGClass_FieldDefs* fields = link->TableFields();
  if (!fields) return;
  const QString search = EDObjectLinkSearch->text();
  for (int i = 0; i < fields->Count(); ++i) {
    const TGClass_FieldDef* f = fields->Field(i);
    // A field that is already linked is left out, so it cannot be offered a second time. The
    // search text may match either the long or the short name.
    if (link->HasParameter(f->Field_Name())) continue;
    if (!IsEmptyOrFoundIn(search, f->Field_Long()) && !IsEmptyOrFoundIn(search, f->Field_Name())) continue;
    QTreeWidgetItem* item = FParameterListDB->AddItem();
    item->setText(0, f->Field_Long().isEmpty() ? f->Field_Name() : f->Field_Long());
    item->setText(1, f->Field_Name());
    // The row keeps the field's index in TableFields, because sorting and skipped fields make the
    // row position useless for that. If field 0 is already linked, the row made for the next field
    // still carries 1, and LinkNodes reads this number back.
    item->setData(0, Qt::UserRole, i);
  }
}

void TMeth_ImportObjectGroup::FillDataSourceList() {
  FParameterListData->clear();
  TGClass_ImportObjectGroupObjectLink* link = FImportObjectGroup->ObjectLink();
  const QString search = EDObjectLinkDataSearch->text();
  // A column hidden in the preview stands in the grey-text colour.
  const TGClass_Table* table = SourceTable();
  // The view is taken only when there is a source table. A preview that is not null therefore also
  // proves that table is not null, which the colour test below depends on.
  const TQuarloCxTableView* preview =
      table && FImportFilePreview->QuarloCxGrid() ? FImportFilePreview->QuarloCxGrid()->QuarloRootLevelView() : nullptr;
  for (const QString& v : link->DataSourceItems)
    if (!link->HasParameterDataSource(v) && IsEmptyOrFoundIn(search, v)) {
      QTreeWidgetItem* item = FParameterListData->AddListBoxText(v);
      if (preview && table->FindFieldIndex(v) >= 0 && !preview->IsColumnVisible(v))
        item->setForeground(0, QApplication::palette().color(QPalette::Disabled, QPalette::Text));
      // The sample content shown as a tooltip lets the user recognise a column whose name says
      // little. An empty sample sets no tooltip.
      const QString sample = table ? FImportFilePreview->ImportHelper()->GetFieldContents(v) : QString();
      if (!sample.isEmpty()) item->setToolTip(0, sample);
    }
}

// With ARefresh an existing grid is kept and only told that its data changed; without it, or when
// there is no grid yet, a new one is made. The lists are filled first because that step also gives
// the link the fields of its table.
void TMeth_ImportObjectGroup::RefreshObjectLinks(bool ARefresh) {
  FillDatabaseFieldList();
  FillDataSourceList();
  TGClass_ImportObjectGroupObjectLink* link = FImportObjectGroup->ObjectLink();
  // The grid setup below reads the link table's structure and asks for the name of its first
  // field, so the structure has to exist by then.
  link->EnsureLinkStructure();
  if (ARefresh && FObjectLinks) {
    FObjectLinks->DataChanged();
  } else {
    ReleaseObjectLinks();
    FObjectLinks = new TQuarloCxGrid(PNParameterLinks);
    FObjectLinks->setObjectName(QStringLiteral("ObjectLinks"));
    PNParameterLinks->layout()->addWidget(FObjectLinks);
    FObjectLinks->WithoutCustomization();
    TQuarloCxTableView* view = FObjectLinks->QuarloRootLevelView();
    view->SetGroupByBoxVisible(false);
    view->Initialize(link->LinkItems(), false);
    // The links show ascending by the field's long name, whatever order they were made in.
    view->SetColumnSorting(link->LinkItems()->TableStructure()->FieldDefs()->GetFieldName(0), gcx_soAscending);
    view->InitializeColWidths();
    view->WidenColumnsToCaptions();
    // Validity is asked anew whenever a cell is drawn, so a row changes colour without a rebuild
    // when its link becomes valid or invalid. The text is set to black to stay readable on the
    // light red ground.
    FObjectLinks->GGrid_OnCellDrawOptions = [this](TQuarloCxTableView*, TGClass_Record* ARecord, TGClass_FieldDef*,
                                                   int, bool, QColor& ABackground, QColor& AText, QString&, QFont&) {
      AText = Qt::black;
      if (!IsHelpPicture() && ARecord && !FImportObjectGroup->ObjectLink()->IsValidLink(*ARecord))
        ABackground = InvalidLinkColor;
    };
    FObjectLinks->GGrid_OnFocusedRecordChanged = [this](TQuarloCxTableView*, TGClass_Table*, TGClass_Record*, int) {
      UpdateObjectLinkButtons();
    };
  }
  UpdateObjectLinkButtons();
}

// Clearing the pointer is as important as the delete: RefreshObjectLinks, LinkNodes and
// UpdateObjectLinkButtons test it to learn whether a grid exists. Deleting null is harmless, so
// repeated calls are fine.
void TMeth_ImportObjectGroup::ReleaseObjectLinks() {
  delete FObjectLinks;
  FObjectLinks = nullptr;
}

// Deleting one link needs a focused row in the grid, while the two buttons that work on the whole
// list need only some link to exist. It runs after each change of the links and of the focus.
void TMeth_ImportObjectGroup::UpdateObjectLinkButtons() {
  TGClass_Table* items = FImportObjectGroup ? FImportObjectGroup->ObjectLink()->LinkItems() : nullptr;
  const bool rows = items && items->RecordCount() > 0;
  BTObjectLinkDelete->setEnabled(FObjectLinks && FObjectLinks->FocusedQuarloRecord());
  BTObjectLinkDeleteAll->setEnabled(rows);
  BTObjectLinkDeleteInvalid->setEnabled(rows);
}

void TMeth_ImportObjectGroup::LinkNodes(QTreeWidgetItem* AFieldNode, QTreeWidgetItem* AColumnNode) {
  TGClass_ImportObjectGroupObjectLink* link = FImportObjectGroup->ObjectLink();
  if (!AFieldNode || !AColumnNode || !link->TableFields()) return;
  const TGClass_FieldDef* f = link->TableFields()->Field(AFieldNode->data(0, Qt::UserRole).toInt());
  if (!f) return;
  // The link is stored before the two rows are deleted, since the column name is read from its
  // row. Deleting a tree item also takes it out of its list, so both lists are up to date without
  // a refill, and the caller must not use either pointer afterwards.
  link->AddLink(*f, AColumnNode->text(0));
  delete AFieldNode;
  delete AColumnNode;
  if (FObjectLinks) FObjectLinks->DataChanged();
  UpdateObjectLinkButtons();
}

void TMeth_ImportObjectGroup::ObjectLink_Auto() {
  // The number of links made goes to the shared helper together with a callback. The callback
  // builds the lists and the grid again, so the newly linked fields and columns leave the lists.
  AfterAutoLink(FImportObjectGroup->ObjectLink()->AutoLink(), [this] {
    ReleaseObjectLinks();
    RefreshObjectLinks(false);
  });
}

void TMeth_ImportObjectGroup::ObjectLink_Delete() {
  // The full refresh is needed because the lists leave out linked entries: after the deletion, the
  // freed field and column have to appear in them again.
  if (DeleteFocusedLink(FObjectLinks, FImportObjectGroup->ObjectLink()->LinkItems())) RefreshObjectLinks(true);
}

void TMeth_ImportObjectGroup::ObjectLink_DeleteAll() {
  FImportObjectGroup->ObjectLink()->LinkItems()->ClearRecords();
  RefreshObjectLinks(true);
}

void TMeth_ImportObjectGroup::ObjectLink_DeleteInvalid() {
  AfterDeleteInvalidLinks(FImportObjectGroup->ObjectLink()->DeleteInvalid(), [this] { RefreshObjectLinks(true); });
}

// --- execution

void TMeth_ImportObjectGroup::SetupExecutePage() {
  FInSetup = true;
  CBCase->setChecked(FImportObjectGroup->Options()->MatchCaseSensitive());
  FInSetup = false;
  // A name is proposed only while the box is empty, so one typed by the user survives leaving the
  // page. The proposal drops the folder and the last extension: "wells.2.xlsx" gives "wells.2".
  if (EDGroupName->text().isEmpty())
    EDGroupName->setText(QFileInfo(FImportFilePreview->ImportHelper()->SelectedFile()).completeBaseName());
  BuildPreview();
  UpdateExecuteButtons();
}

void TMeth_ImportObjectGroup::BuildPreview() {
  ++PreviewBuilds;
  // The notice is shown and the old grid removed before the matching starts, because that grid
  // displays the table about to be rebuilt. Handling the pending events lets the notice be painted
  // before the long work blocks the window.
  LBBuildPreview->show();
  ReleaseExecutePreview();
  QApplication::processEvents();
  {
    // The inner block ends the progress display before the notice is hidden and the new grid is
    // made.
    TProgressScope progress(MsgCaption, 2, qxaOpt_AllowCancel);
    if (GAction) GAction->SetActionRes(2370);
    if (FDatabase) {
      // The matching reaches SQL with the table and link fields of the database's own
      // structures only: the table must be a listed one, its fields are taken from it.
      CheckTableDesc();
      // Called here for what it does to the link, not for the list on the hidden page: it sets the
      // fields of the table that CheckTableDesc has just confirmed.
      FillDatabaseFieldList();
      // Without a node the project id is empty.
      const QString project = FNode ? FNode->PRJ_ID() : QString();
      FImportObjectGroup->BuildImportData(*FDatabase, SourceTable(), project);
    }
  }
  LBBuildPreview->hide();
  UpdateExecuteButtons();
  CreateExecutePreview();
}

void TMeth_ImportObjectGroup::ReleaseExecutePreview() {
  delete FExecutePreview;
  FExecutePreview = nullptr;
}

void TMeth_ImportObjectGroup::CreateExecutePreview() {
  ReleaseExecutePreview();
  // The sample table of the help picture takes precedence over the real import data. With neither
  // there is no grid, and FExecutePreview stays null.
  TGClass_Table* data = FHelpImportData ? FHelpImportData.get() : FImportObjectGroup->ImportData();
  if (!data) return;
  // The state column is found by its name and not by a fixed position, and the result is negative
  // when it is missing. The drawing code then takes the state as 0, as it does for a missing
  // record.
  const int state = data->TableStructure()->FieldDefs()->FindFieldIndex(StateField);
  FExecutePreview = new TQuarloCxGrid(PNExecutePreview);
  FExecutePreview->setObjectName(QStringLiteral("ExecutePreview"));
  PNExecutePreview->layout()->addWidget(FExecutePreview);
  FExecutePreview->WithoutCustomization();
  TQuarloCxTableView* view = FExecutePreview->QuarloRootLevelView();
  view->SetGroupByBoxVisible(false);
  view->Initialize(data, false);
  // Hiding the column only removes it from view. The drawing code goes on reading its value from
  // the record.
  view->SetColumnVisible(StateField, false);
  FExecutePreview->GGrid_OnCellDrawOptions = [state](TQuarloCxTableView*, TGClass_Record* ARecord, TGClass_FieldDef*,
                                                     int, bool, QColor& ABackground, QColor&, QString&, QFont&) {
    const int s = ARecord && state >= 0 ? ARecord->GetValue(state).toInt() : 0;
    ABackground = s == ImportObjectGroupState_One ? SingleColor : s == ImportObjectGroupState_Several ? MultiColor : Qt::white;
  };
  view->InitializeColWidths();
  // A new grid starts without a filter, so the choice that still stands in the combo box is
  // applied to it.
  Execute_CBPreviewFilterChange();
}

void TMeth_ImportObjectGroup::Execute_CaseClick() {
  if (FInSetup) return;
  // Case sensitivity affects which objects match, so filtering the old rows would not be enough
  // and the whole match runs again.
  FImportObjectGroup->Options()->SetMatchCaseSensitive(CBCase->isChecked());
  BuildPreview();
}

void TMeth_ImportObjectGroup::Execute_CBPreviewFilterChange() {
  FilterPreviewByChoice(FExecutePreview, CBPreviewFilter->currentIndex(), CBPreviewFilter->currentText(),
                        ImportObjectGroupFilters);
}

int TMeth_ImportObjectGroup::PreviewVisibleRows() const { return VisiblePreviewRows(FExecutePreview); }

void TMeth_ImportObjectGroup::UpdateExecuteButtons() {
  // Visibility is asked relative to the page, so the answer holds even when the page or the form
  // is not on screen. While the protocol is shown, the run cannot be started again and the case
  // option cannot start a new match.
  const bool protocol = PNExecuteProtocol->isVisibleTo(PNExecute);
  CBCase->setEnabled(!protocol);
  BTExecuteNow->setEnabled(!protocol);
}

void TMeth_ImportObjectGroup::Execute_ShowProtocolPage(bool AShow) {
  PNExecuteProtocol->setVisible(AShow);
  PNExecuteGrid->setVisible(!AShow);
  UpdateExecuteButtons();
}

// Stores the matched objects as a new group and returns its node. Null means that nothing was
// stored because no object was found, the name was empty or the user declined; errors after the
// confirmation leave as exceptions.
TQOMDB_ObjectQuery* TMeth_ImportObjectGroup::Execute_ExecuteNowClick() {
  if (!FImportObjectGroup->ObjectsFounded) {
    ShowMessageRes(4505, MsgCaption, mtInformation);
    return nullptr;
  }
  // Trimming comes before the test, so a name made of blanks alone counts as empty. The trimmed
  // form is also the name that gets stored.
  const QString name = EDGroupName->text().trimmed();
  if (name.isEmpty()) {
    ShowMessageRes(6933, MsgCaption, mtError);
    EDGroupName->setFocus();
    return nullptr;
  }
  if (AskMessage(ResStr(8932) + QStringLiteral("\r\n\r\n") + ResStr(5839), ResStr(MsgCaption), MsgDlgButtons({mbYes, mbNo}),
                 mbYes, mtConfirmation) != mrYes)
    return nullptr;
  // The grid shows the import data that the run is about to use, so it is removed first. On
  // success the protocol takes its place; on failure the catch block builds the preview again.
  ReleaseExecutePreview();
  QApplication::processEvents();
  TQOMDB_ObjectQuery* groupNode = nullptr;
  try {
    // A new group query of the objects found, stored with the node's queries (the project's,
    // or the database's for a folder outside a project) and shown below the folder.
    TQuarloPtr<TGClass_GQQuery> group = TGClass_GQQuery::CreateRoot();
    group->SetQueryResultType(gqqrt_loc);
    group->SetQueryExecuteType(gqqet_group);
    group->SetQueryName(name);
    if (!group->QueryResult()) throw EQuarloError::CreateResFmt(20616, {name});
    // The result is filled before the query is handed to the node, so the group does not enter the
    // node's queries empty. An error in this step leaves before anything was added to the node.
    FImportObjectGroup->ExecuteImportData(FImportFilePreview->ImportHelper()->SelectedFile(), *group->QueryResult(), name);
    // The node receives a plain pointer while the local smart pointer keeps its hold until the end
    // of the try block. A missing node is treated like a refused query and raises the same error.
    groupNode = FNode ? FNode->AddObjectsQuery(group.get()) : nullptr;
    if (!groupNode) throw EQuarloError::CreateResFmt(20616, {name});
    MemoProtocoll->setPlainText(FImportObjectGroup->ImportProtocol.join(u'\n'));
    Execute_ShowProtocolPage(true);
  } catch (...) {
    // The preview was removed before the run, so it is built again to leave the page usable. The
    // error then goes on to the caller, which shows it.
    BuildPreview();
    throw;
  }
  return groupNode;
}

void TMeth_ImportObjectGroup::Execute_SaveProtocolClick() { SaveProtocolAs(MemoProtocoll); }

// --- configuration files

void TMeth_ImportObjectGroup::BTSaveConfigClick() {
  TFileDialogRequest request;
  request.Filters << ResStr(3219) + QStringLiteral("|*.iog");
  request.DefaultExt = QStringLiteral("iog");
  // A cancelled dialog and an empty file name both end here without a message.
  if (!QuarloDialogs().SaveFileName(request) || request.FileName.isEmpty()) return;
  try {
    FImportObjectGroup->SaveQuarloClassToFile(request.FileName);
  } catch (const std::exception& e) {
    ShowImportError(e);
  }
}

void TMeth_ImportObjectGroup::BTLoadConfigClick() {
  TFileDialogRequest request;
  request.Filters << ResStr(3219) + QStringLiteral("|*.iog");
  if (!QuarloDialogs().OpenFileName(request) || request.FileName.isEmpty()) return;
  try {
    LoadConfigFile(request.FileName);
  } catch (const std::exception& e) {
    ShowImportError(e);
  }
}

void TMeth_ImportObjectGroup::LoadConfigFile(const QString& AFileName) {
  // The file is read into a separate object first. If reading fails, the exception leaves before
  // any current setting or control was changed.
  TQuarloPtr<TGClass_ImportObjectGroup> loaded = TGClass_ImportObjectGroup::CreateRoot();
  loaded->LoadQuarloClassFromFile(AFileName, true);
  // The former value is kept and put back on both ways out, instead of simply being set to false,
  // so a caller that had already muted the handlers keeps them muted.
  const bool setup = FInSetup;
  FInSetup = true;
  try {
    FImportObjectGroup->DataSource()->AssignClass(loaded->DataSource());
    // The preview has a flag of its own. Both flags are needed, since one concerns the preview's
    // reactions to its controls and the other the handlers of this form.
    FImportFilePreview->InSetup = true;
    FImportFilePreview->SetFirstLineHeader(FImportObjectGroup->DataSource()->FirstLineHeader());
    FImportFilePreview->CBHeader->setChecked(FImportObjectGroup->DataSource()->FirstLineHeader());
    FImportFilePreview->EDDateFormat->setText(FImportObjectGroup->DataSource()->DateFormat());
    // Only a table the open file offers is chosen.
    const int index = FImportFilePreview->TableList->findText(FImportObjectGroup->DataSource()->TableName());
    if (index >= 0) FImportFilePreview->TableList->setCurrentIndex(index);
    FImportFilePreview->InSetup = false;
    // The column names describe the file that is open now and not the stored configuration. They
    // are saved before the links are copied and put back afterwards, so the link page goes on
    // offering the columns that really exist.
    const QStringList sourceItems = FImportObjectGroup->ObjectLink()->DataSourceItems;
    FImportObjectGroup->ObjectLink()->AssignClass(loaded->ObjectLink());
    FImportObjectGroup->ObjectLink()->DataSourceItems = sourceItems;
    // A stored table the database does not list is not taken.
    CheckTableDesc();
    FImportObjectGroup->Options()->AssignClass(loaded->Options());
  } catch (...) {
    // Both flags have to be reset before the error goes on. If FInSetup stayed set, the form would
    // ignore every later change of the source or the table.
    FImportFilePreview->InSetup = false;
    FInSetup = setup;
    throw;
  }
  FInSetup = setup;
  // The refresh waits until FInSetup has its old value again, so that changes the preview reports
  // while refreshing can reach the settings.
  if (FImportFilePreview->TableList->currentIndex() >= 0) FImportFilePreview->RefreshPreview();
  // The grid was set up for the links before loading, so it is dropped in any case. Only the page
  // now visible is rebuilt here; the others are built by ShowStep when they are entered.
  ReleaseObjectLinks();
  if (VisiblePage() == gipObjectLink) RefreshObjectLinks(false);
  if (VisiblePage() == gipExecute) {
    Execute_ShowProtocolPage(false);
    SetupExecutePage();
  }
}

// --- help pictures

void TMeth_ImportObjectGroup::SetHelpCtrlClassMode(bool AHelpMode) {
  // The help's modes 1 to 3 picture the three pages.
  if (AHelpMode) SetHelpDemonstration(qBound(1, property("HelpCtrlClassMode").toInt(), 3));
}

// Fills the form with sample content for one of three help pictures, so no source file has to be
// open. One table and one link are common to all three modes.
void TMeth_ImportObjectGroup::SetHelpDemonstration(int AMode) {
  FHelpMode = AMode;
  CBObjectTable->clear();
  CBObjectTable->addItem(ResStr(2142), QStringLiteral("GENERAL"));
  TGClass_ImportObjectGroupObjectLink* link = FImportObjectGroup->ObjectLink();
  link->EnsureLinkStructure();
  link->LinkItems()->ClearRecords();
  link->AddLink(QStringLiteral("LONGNAME"), QStringLiteral("LONGNAME"));
  if (TGClass_Record* r = link->LinkItems()->RecordCount() > 0 ? link->LinkItems()->GetRecord(0) : nullptr)
    r->SetValue(0, ResStr(6956));
  if (AMode == 1) {
    ShowStep(gipDataSource);
  } else if (AMode == 2) {
    Btn_ObjectLink->setFocus();
    CBObjectTable->setCurrentIndex(0);
    ShowStep(gipObjectLink);
    // The sample rows come after ShowStep because showing the page clears the column list. A row
    // added earlier would be lost.
    QTreeWidgetItem* field = FParameterListDB->AddItem();
    field->setText(0, ResStr(3849));
    field->setText(1, QStringLiteral("XCOORD"));
    FParameterListData->AddListBoxText(ResStr(3849));
  } else if (AMode == 3) {
    PNExecuteLegend->show();
    Btn_Execute->setFocus();
    // The sample table is kept in its own member and not in the import settings.
    // CreateExecutePreview picks it up from there.
    FHelpImportData = TGClass_Table::CreateRoot();
    TGClass_FieldDefs* defs = FHelpImportData->TableStructure()->FieldDefs();
    defs->AddTextFieldDef(QStringLiteral("PRJ_ID"), 6, QStringLiteral("PRJ_ID"));
    defs->AddField(QStringLiteral("LOCID"), QStringLiteral("N"), 10, 0);
    defs->AddTextFieldDef(QStringLiteral("LONGNAME"), 30, ResStr(6956));
    defs->AddTextFieldDef(QStringLiteral("SRCLONGNAME"), 30, WithColon(3141) + QStringLiteral(" LONGNAME"));
    defs->AddTextFieldDef(StateField, 5, StateField);
    // The ids below 10 stand for rows with a match and the others for rows without one. Id 2 fills
    // all five columns and gets the state of one match; id 14 gets only the source name and the
    // state of no match. The value positions follow the order in which the fields were defined
    // above.
    for (int id : {2, 3, 4, 14, 15, 16}) {
      TGClass_Record* r = FHelpImportData->AppendRecord();
      const QString name = ResStr(2385) + u' ' + QString::number(id);
      const bool found = id < 10;
      if (found) {
        r->SetValue(0, QStringLiteral("PIDXYZ"));
        r->SetValue(1, QString::number(id));
        r->SetValue(2, name);
      }
      r->SetValue(3, name);
      r->SetValue(4, QString::number(found ? ImportObjectGroupState_One : ImportObjectGroupState_None));
    }
    // The page is switched by hand because ShowStep would also run SetupExecutePage, and with it
    // the real matching and a proposed group name. Only the preview of the sample table is wanted
    // here.
    PNDataSource->hide();
    PNObjectLink->hide();
    PNExecute->show();
    Btn_Execute->setChecked(true);
    SetHelpText({ResStr(8971), ResStr(4535), ResStr(4536), ResStrFmt(8973, {ResStr(8930)})});
    Execute_ShowProtocolPage(false);
    CBCase->setChecked(true);
    EDGroupName->setText(ResStr(2385));
    CreateExecutePreview();
  }
}
