/*
 * Drives a four-page window that brings rows of an external file into a database as measurement
 * values, samples or object data. LoadQOMClass derives the import mode from the start node, and
 * that mode decides which pages, texts and options apply. Pages and handlers share one settings
 * object, FMesImport: the source page fills its columns and values, the two link pages pair them
 * with points and fields, and the execute page builds a preview from it and then runs the import.
 * InitMethodForm has to run before a node is loaded, because it creates FMesImport and the file
 * preview. FInSetup marks the times when code fills the controls, and handlers that test it return
 * early. Link and preview grids are dropped on a page change and built again for the page shown.
 */
#include "methods/Meth_Import_MeasurementData.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/Clock.h"
#include "base/EXT_EXC.h"
#include "base/EXT_INIT.h"
#include "base/NumberText.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Progress.h"
#include "base/Quarlo.Text.h"
#include "base/StoredDates.h"
#include "dictionaries/Quarlo.UnitExpressions.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "exchange/import/QuarloImportHelper.h"
#include "exchange/publication/TG_DataSeqImportFilterDefs.h"
#include "gui/grid/QuarloCxGrid.h"
#include "measurements/TG_MeasurementDataType.h"
#include "measurements/TG_MESEditInvType.h"
#include "measurements/TG_MeasurementDescription.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "methods/DLG_GMesImport_LoadConfig.h"
#include "methods/Dlg_UseMulti_Protokoll.h"
#include "methods/MethodFormParts.h"
#include "methods/QuarloImportFilePreview.h"
#include "navigation/QOMDB_MesNodes.h"
#include "navigation/QOMDB_Nodes.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_ValueLists.h"
#include "objecttypes/Quarlo.SystemObjectTypeDefinitions.h"
#include "objecttypes/TG_ObjectType.h"
#include "objecttypes/TG_ObjectTypeDefinitions.h"
#include "platform/DeviceContext.h"
#include "project/TG_Database.h"
#include "queries/TG_GQQuery.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_GMesImportRecordInfo.h"
#include "tables/TG_Record.h"
#include "tables/TG_SystemStructures.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableDescription.h"
#include "tables/TG_TableStructure.h"
#include "ui/Dlg_Properties.h"
#include "ui/Quarlo.ViewImages.h"
#include "ui/QuarloActiveMethods.h"

namespace {
// Background for link rows that fail the validity test, used by the drawing callbacks of both link
// grids.
const QColor InvalidLinkColor(0xFF, 0xC7, 0xCE);
// Has the same value as the 0xC0504D row of LegendRows. Change both together, or the legend will
// show a colour that no cell of the preview has.
const QColor NotPlausibleColor(0xC0, 0x50, 0x4D);
// The three state columns are hidden in the preview grid by these names, while RecStateFilters
// spells the same names as literals. A renamed column has to be changed in both places.
const QString WriStateField = QStringLiteral("MIMPRECWRISTATE");
const QString ValStateField = QStringLiteral("MIMPRECVALSTATE");
const QString UpdStateField = QStringLiteral("MIMPRECUPDSTATE");
const QString SettingsKey = QStringLiteral("ChildWindows\\Import");

// The rows of the preview filter: column, value, text.
struct TRecStateFilter {
  // A plain character pointer lets the table below be constexpr, which a QString member would not
  // allow.
  const char* FieldName;
  int Code;
  quint16 LongText;
};
// The position in this table is the index in CBPreviewFilter. BuildExecutePage adds one blank item
// per row, InitLanguageCaptions sets the texts by the same index, and
// Execute_CBPreviewFilterChange passes the chosen index on with the table. Choosing item 4, for
// example, means column MIMPRECWRISTATE, value 4 and text 8925. Rows can therefore be added or
// moved here without touching the combo box code.
constexpr TRecStateFilter RecStateFilters[] = {
    {"", 0, 5195},  {"MIMPRECWRISTATE", 1, 8926}, {"MIMPRECWRISTATE", 2, 8927},
    {"MIMPRECWRISTATE", 3, 8928}, {"MIMPRECWRISTATE", 4, 8925}, {"MIMPRECVALSTATE", 1, 8921},
    {"MIMPRECVALSTATE", 2, 8922}, {"MIMPRECUPDSTATE", 1, 8920}, {"MIMPRECUPDSTATE", 2, 8924}};

// The legend: panel colour and text.
struct TLegendRow {
  // Given as 0xRRGGBB without an alpha byte. QColor ignores the alpha part when it is built from a
  // QRgb, so the panels are still opaque.
  QRgb Colour;
  quint16 Text;
};
// The row index becomes part of the label name (LBEL_0, LBEL_1 and so on), by which
// InitLanguageCaptions finds the label again. Row 3 is special: its label is kept as
// LBEL_Override, and UpdateExecuteState switches its text between 8913 and 8914. A row inserted
// before it means that the index test in BuildExecutePage must move too.
constexpr TLegendRow LegendRows[] = {{0xFFFFFF, 8910}, {0xD7E4BC, 8911}, {0xA6C26B, 8912}, {0xB2A1C7, 8913},
                                     {0xC0504D, 8916}, {0xD99795, 8917}, {0x95B3D7, 8933}};

// The width of 120 is only a start value. FitToTexts raises a button's minimum width once its
// caption in the current language and mode is known.
QToolButton* PageButton(QWidget* AParent, const QString& AName, qint32 AGlyph) {
  QToolButton* b = NewImportStepButton(AParent, AName, AGlyph, 120);
  // Never narrower than its caption: the head's help text gives way instead.
  b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
  return b;
}

// Gives null for a missing record and for one that carries no import info, so the drawing and hint
// methods can test one pointer and fall back to their defaults.
TGClass_GMesImportRecordInfo* InfoOf(TGClass_Record* ARecord) {
  return ARecord ? QuarloDynCast<TGClass_GMesImportRecordInfo>(ARecord->RecordClassData()) : nullptr;
}

// The helper hands back the label, the search box and the layout through its reference parameters.
// The list is created without a parent by the page builders and gets its owner here. Stretch 1
// gives it the height that the label and the search box leave free.
QWidget* Column(QWidget* AParent, QLabel*& ALabel, QWidget* AList, QLineEdit*& ASearch) {
  QVBoxLayout* l = nullptr;
  QWidget* w = NewLinkListColumn(AParent, ALabel, ASearch, l);
  AList->setParent(w);
  l->addWidget(AList, 1);
  return w;
}
}  // namespace

// --- construction

TMeth_Import_MeasurementData::TMeth_Import_MeasurementData(QWidget* AOwner) : TQuarloMethodForm(AOwner) {
  // The constructor only builds and connects widgets. Captions come from InitLanguageCaptions, and
  // the settings object and the file preview from InitMethodForm, so nothing here may use
  // FMesImport outside a handler that runs later.
  setObjectName(QStringLiteral("Meth_Import_MeasurementData"));
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint);
  auto* top = new QVBoxLayout(this);
  BuildTopPanel();
  top->addWidget(PNTop);
  PNSplit = new QWidget(this);
  auto* pages = new QVBoxLayout(PNSplit);
  pages->setContentsMargins(0, 0, 0, 0);
  PNDataSource = new QWidget(PNSplit);
  PNDataSource->setObjectName(QStringLiteral("PNDataSource"));
  // The layout stays empty here; InitMethodForm puts the file preview into it.
  new QVBoxLayout(PNDataSource);
  PNDataSource->layout()->setContentsMargins(0, 0, 0, 0);
  PNMesPointLink = new QWidget(PNSplit);
  PNParameterLink = new QWidget(PNSplit);
  PNExecute = new QWidget(PNSplit);
  // The four pages stand in one vertical layout with equal stretch. Hidden widgets take no room in
  // a layout, so the one page left visible fills the whole area.
  for (QWidget* p : {PNDataSource, PNMesPointLink, PNParameterLink, PNExecute}) pages->addWidget(p, 1);
  BuildMesPointLinkPage();
  BuildParameterLinkPage();
  BuildExecutePage();
  top->addWidget(PNSplit, 1);
  PNBottom = new QWidget(this);
  auto* bottom = new QHBoxLayout(PNBottom);
  bottom->setContentsMargins(0, 0, 0, 0);
  bottom->addStretch();
  ButtonHelp = new QPushButton(PNBottom);
  ButtonCancel = new QPushButton(PNBottom);
  bottom->addWidget(ButtonHelp);
  bottom->addWidget(ButtonCancel);
  top->addWidget(PNBottom);
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
  // The source page stays visible on purpose: VisiblePage works out the current page from the
  // hidden flags, so exactly one page should be shown at a time.
  for (QWidget* p : {PNMesPointLink, PNParameterLink, PNExecute}) p->hide();
  resize(949, 650);
}

void TMeth_Import_MeasurementData::BuildTopPanel() {
  PNTop = new QWidget(this);
  PNTop->setObjectName(QStringLiteral("PNTop"));
  QHBoxLayout* l = NewMethodHead(PNTop, MethodIcon, LBHelp);
  PNTop->setLayout(l);
  l->setContentsMargins(0, 0, 0, 0);
  LBHelp->setMinimumWidth(200);
  Btn_DataSource = PageButton(PNTop, QStringLiteral("Btn_DataSource"), 25);
  TB_MesPointLink = PageButton(PNTop, QStringLiteral("TB_MesPointLink"), 250);
  TB_ParameterLink = PageButton(PNTop, QStringLiteral("TB_ParameterLink"), 132);
  TB_Execute = PageButton(PNTop, QStringLiteral("TB_Execute"), 374);
  for (QToolButton* b : {Btn_DataSource, TB_MesPointLink, TB_ParameterLink, TB_Execute}) {
    l->addWidget(b);
    // The button is captured and passed on because TB_ClassClick tells the pages apart by
    // comparing pointers.
    QuarloConnect(b, &QToolButton::clicked, this, [this, b] { TB_ClassClick(b); });
  }
  auto* config = new QVBoxLayout;
  BTLoadConfig = new QPushButton(PNTop);
  BTSaveConfig = new QPushButton(PNTop);
  config->addWidget(BTLoadConfig);
  config->addWidget(BTSaveConfig);
  l->addLayout(config);
  QuarloConnect(BTLoadConfig, &QPushButton::clicked, this, [this] { BTLoadConfigClick(); });
  QuarloConnect(BTSaveConfig, &QPushButton::clicked, this, [this] { BTSaveConfigClick(); });
}

// One page serves two purposes. When measurement data or samples are imported, the user pairs
// points with source values here; when objects are updated, it shows how a chosen database field
// matches a chosen source column. Both sets of controls are built, and ShowPage hides those that
// do not fit the mode.
void TMeth_Import_MeasurementData::BuildMesPointLinkPage() {
  auto* page = new QVBoxLayout(PNMesPointLink);
  page->setContentsMargins(0, 0, 0, 0);
  GBMesPointLink = new QGroupBox(PNMesPointLink);
  page->addWidget(GBMesPointLink);
  auto* g = new QHBoxLayout(GBMesPointLink);
  FMesPointListDB = new TImportLinkList;
  FMesPointListData = new TImportLinkList;
  FMesPointListDB->setObjectName(QStringLiteral("MesPointListDB"));
  FMesPointListData->setObjectName(QStringLiteral("MesPointListData"));
  g->addWidget(Column(GBMesPointLink, LBMesPointListDB, FMesPointListDB, EDMesPointDBSearch), 1);
  auto* data = new QWidget(GBMesPointLink);
  auto* dl = new QVBoxLayout(data);
  dl->setContentsMargins(0, 0, 0, 0);
  CBMesPointLinkField = new QComboBox(data);
  CBMesPointLinkDBField = new QComboBox(data);
  dl->addWidget(CBMesPointLinkDBField);
  dl->addWidget(CBMesPointLinkField);
  dl->addWidget(Column(data, LBMesPointListData, FMesPointListData, EDMesPointDataSearch), 1);
  g->addWidget(data, 1);
  auto* links = new QWidget(GBMesPointLink);
  auto* ll = new QVBoxLayout(links);
  ll->setContentsMargins(0, 0, 0, 0);
  LBMesPointLinks = new QLabel(links);
  LBLinkPrevHint = new QLabel(links);
  LBLinkPrevHint->hide();
  ll->addWidget(LBMesPointLinks);
  ll->addWidget(LBLinkPrevHint);
  PNMesPointsLinks = NewGridPanel(links);
  ll->addWidget(PNMesPointsLinks, 1);
  QHBoxLayout* buttons =
      NewLinkButtonRow(links, BTMesPointAuto, BTMesPointDelete, BTMesPointDeleteAll, BTMesPointDeleteInvalid);
  BTMesPointImport = new QPushButton(links);
  buttons->addWidget(BTMesPointImport);
  ll->addLayout(buttons);
  PNMesPointsIV = NewInvalidLinkLegend(links);
  PNMesPointsIV->setAutoFillBackground(true);
  ll->addWidget(PNMesPointsIV);
  PNMesPointsIV->hide();  // the legend of the link list's colour, shown while there are links
  g->addWidget(links, 2);

  // The last argument is a function and not a value, because the import mode is not known yet when
  // the page is built. LoadQOMClass sets it later, and MesPointLink_Link tests the mode once more
  // before it adds a link.
  ConnectImportLinkLists(
      this, FMesPointListDB, FMesPointListData,
      [this](QTreeWidgetItem* ADBItem, QTreeWidgetItem* ADataItem) { MesPointLink_Link(ADBItem, ADataItem); },
      [this] { return IsDataTypeImport(); });
  QuarloConnect(EDMesPointDBSearch, &QLineEdit::textChanged, this, [this] { FillMesPointListDB(); });
  QuarloConnect(EDMesPointDataSearch, &QLineEdit::textChanged, this, [this] { FillMesPointListData(); });
  // The activated signal comes only from a choice by the user. Code that sets the index of these
  // combo boxes therefore does not start the change handlers, and has to update FMesImport itself.
  QuarloConnect(CBMesPointLinkField, &QComboBox::activated, this, [this] { MesPointLink_FieldChange(); });
  QuarloConnect(CBMesPointLinkDBField, &QComboBox::activated, this, [this] { MesPointLink_GenDataFieldChange(); });
  QuarloConnect(BTMesPointAuto, &QPushButton::clicked, this, [this] { MesPointLink_Auto(); });
  QuarloConnect(BTMesPointDelete, &QPushButton::clicked, this, [this] { MesPointLink_Delete(); });
  QuarloConnect(BTMesPointDeleteAll, &QPushButton::clicked, this, [this] { MesPointLink_DeleteAll(); });
  QuarloConnect(BTMesPointDeleteInvalid, &QToolButton::clicked, this, [this] { MesPointLink_DeleteInvalid(); });
  QuarloConnect(BTMesPointImport, &QPushButton::clicked, this, [this] {
    TFileDialogRequest request;
    request.Filters << ResStr(8958);
    // The question comes before the file dialog. Answering yes loses nothing yet, because the
    // present links are cleared in MesPointLink_ImportFile, so cancelling the file dialog still
    // keeps them.
    if (FMesImport->MesPointLink()->LinkCount() > 0 && !AskReplaceLinks(FMesImport->MesPointLink()->LinkCount()))
      return;
    if (QuarloDialogs().OpenFileName(request)) MesPointLink_ImportFile(request.FileName);
  });
}

// The row at the top holds two alternatives: the combo box for choosing a type, and the label
// LBMesEditDataType, which replaces it when the type is fixed by the start parameters or by the
// objects to update.
void TMeth_Import_MeasurementData::BuildParameterLinkPage() {
  auto* page = new QVBoxLayout(PNParameterLink);
  page->setContentsMargins(0, 0, 0, 0);
  GBParameterLink = new QGroupBox(PNParameterLink);
  page->addWidget(GBParameterLink);
  auto* g = new QVBoxLayout(GBParameterLink);
  auto* typeRow = new QHBoxLayout;
  LBParameterDB = new QLabel(GBParameterLink);
  CBDataObjectType = new QComboBox(GBParameterLink);
  CBDataObjectType->setMinimumWidth(300);
  LBMesEditDataType = new QLabel(GBParameterLink);
  LBMesEditDataType->hide();
  typeRow->addWidget(LBParameterDB);
  typeRow->addWidget(CBDataObjectType);
  typeRow->addWidget(LBMesEditDataType);
  typeRow->addStretch();
  g->addLayout(typeRow);
  auto* row = new QHBoxLayout;
  FParameterListDB = new TImportLinkList;
  FParameterListData = new TImportLinkList;
  FParameterListDB->setObjectName(QStringLiteral("ParameterListDB"));
  FParameterListData->setObjectName(QStringLiteral("ParameterListData"));
  // The column helper needs label variables, but this page has no captions above its lists, so
  // both labels are local and hidden after the columns are built.
  QLabel* l1 = nullptr;
  QLabel* l2 = nullptr;
  row->addWidget(Column(GBParameterLink, l1, FParameterListDB, EDParameterSearch), 1);
  row->addWidget(Column(GBParameterLink, l2, FParameterListData, EDParameterDataSearch), 1);
  l1->hide();
  l2->hide();
  auto* links = new QWidget(GBParameterLink);
  auto* ll = new QVBoxLayout(links);
  ll->setContentsMargins(0, 0, 0, 0);
  PNParameterLinks = NewGridPanel(links);
  ll->addWidget(PNParameterLinks, 1);
  QHBoxLayout* buttons =
      NewLinkButtonRow(links, BTParameterAuto, BTParameterDelete, BTParameterDeleteAll, BTParameterDeleteInvalid);
  BTParameterImport = new QPushButton(links);
  buttons->addWidget(BTParameterImport);
  ll->addLayout(buttons);
  LBParameterIV = NewInvalidLinkLegend(links);
  ll->addWidget(LBParameterIV);
  LBParameterIV->hide();
  row->addWidget(links, 2);
  g->addLayout(row, 1);

  // No mode test is passed here, unlike on the measuring-point page, because fields and source
  // columns are paired by hand in every import mode.
  ConnectImportLinkLists(this, FParameterListDB, FParameterListData,
                         [this](QTreeWidgetItem* ADBItem, QTreeWidgetItem* ADataItem) { ParameterLink_Link(ADBItem, ADataItem); });
  QuarloConnect(EDParameterSearch, &QLineEdit::textChanged, this, [this] { FillParameterListDB(); });
  QuarloConnect(EDParameterDataSearch, &QLineEdit::textChanged, this, [this] { FillParameterListData(); });
  QuarloConnect(CBDataObjectType, &QComboBox::activated, this, [this] { ParameterLink_DataObjectTypeChange(); });
  QuarloConnect(BTParameterAuto, &QPushButton::clicked, this, [this] { ParameterLink_Auto(); });
  QuarloConnect(BTParameterDelete, &QPushButton::clicked, this, [this] { ParameterLink_Delete(); });
  QuarloConnect(BTParameterDeleteAll, &QPushButton::clicked, this, [this] { ParameterLink_DeleteAll(); });
  QuarloConnect(BTParameterDeleteInvalid, &QToolButton::clicked, this, [this] { ParameterLink_DeleteInvalid(); });
  QuarloConnect(BTParameterImport, &QPushButton::clicked, this, [this] {
    TFileDialogRequest request;
    request.Filters << ResStr(8958);
    // As on the measuring-point page, the links are replaced only after the question and the file
    // dialog have both been answered; ParameterLink_ImportFile does the clearing.
    if (FMesImport->ParameterLink()->LinkCount() > 0 && !AskReplaceLinks(FMesImport->ParameterLink()->LinkCount()))
      return;
    if (QuarloDialogs().OpenFileName(request)) ParameterLink_ImportFile(request.FileName);
  });
}

// The preview grid with its legend and the protocol panel share the upper part of the page, and
// Execute_ShowProtocolPage shows one of them at a time. The option groups below stay in place and
// are locked by UpdateExecuteState while the protocol is shown.
void TMeth_Import_MeasurementData::BuildExecutePage() {
  auto* page = new QVBoxLayout(PNExecute);
  page->setContentsMargins(0, 0, 0, 0);
  GBExecute = new QGroupBox(PNExecute);
  page->addWidget(GBExecute);
  auto* g = new QVBoxLayout(GBExecute);

  PNExecuteGrid = new QWidget(GBExecute);
  auto* grid = new QVBoxLayout(PNExecuteGrid);
  grid->setContentsMargins(0, 0, 0, 0);
  QHBoxLayout* title = NewPreviewTitle(PNExecuteGrid, LBExecutePreview, CBPreviewFilter);
  // As wide as its longest choice: the texts come after the combo box was laid out.
  CBPreviewFilter->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  CBShowLegend = new QCheckBox(PNExecuteGrid);
  CBShowLegend->setChecked(true);
  CBShowAllParams = new QCheckBox(PNExecuteGrid);
  title->addSpacing(15);
  title->addWidget(CBShowLegend);
  title->addSpacing(15);
  title->addWidget(CBShowAllParams);
  title->addStretch();
  grid->addLayout(title);
  PNExecutePreview = NewPreviewPanel(PNExecuteGrid, LBBuildPreview);
  BTCancelPreview = new QPushButton(PNExecutePreview);
  BTCancelPreview->setFixedWidth(200);
  // The cast relies on NewPreviewPanel giving its panel a QVBoxLayout. It is needed because the
  // addWidget of the QLayout base class takes no stretch or alignment. If the helper ever uses
  // another layout, this line has to change with it.
  static_cast<QVBoxLayout*>(PNExecutePreview->layout())->addWidget(BTCancelPreview, 0, Qt::AlignHCenter);
  BTCancelPreview->hide();
  grid->addWidget(PNExecutePreview, 1);
  PNExecuteLegend = new QWidget(PNExecuteGrid);
  auto* legend = new QGridLayout(PNExecuteLegend);
  legend->setContentsMargins(0, 0, 0, 0);
  int i = 0;
  for (const TLegendRow& row : LegendRows) {
    QLabel* panel = NewLegendPanel(PNExecuteLegend, QColor(row.Colour));
    auto* text = new QLabel(PNExecuteLegend);
    text->setObjectName(QStringLiteral("LBEL_%1").arg(i));
    if (i == 3) LBEL_Override = text;
    // Two entries a row: the longer texts (German ones most) stand whole.
    legend->addWidget(panel, i / 2, (i % 2) * 2);
    legend->addWidget(text, i / 2, (i % 2) * 2 + 1);
    ++i;
  }
  grid->addWidget(PNExecuteLegend);
  g->addWidget(PNExecuteGrid, 1);

  PNExecuteProtocol = NewProtocolPanel(GBExecute, LBProtocol, MemoProtocoll, BTSaveProtocol);
  g->addWidget(PNExecuteProtocol, 1);

  auto* options = new QHBoxLayout;
  GBRecordOptions = new QGroupBox(GBExecute);
  auto* ro = new QVBoxLayout(GBRecordOptions);
  CBAddRecords = new QCheckBox(GBRecordOptions);
  CBUpdateRecords = new QCheckBox(GBRecordOptions);
  RBUpdateFull = new QRadioButton(GBRecordOptions);
  RBUpdatePart = new QRadioButton(GBRecordOptions);
  RBIgnore = new QRadioButton(GBRecordOptions);
  PNSearchField = new QWidget(GBRecordOptions);
  auto* sf = new QHBoxLayout(PNSearchField);
  sf->setContentsMargins(0, 0, 0, 0);
  LBSearchField = new QLabel(PNSearchField);
  CBSearchField = new QComboBox(PNSearchField);
  sf->addWidget(LBSearchField);
  sf->addWidget(CBSearchField, 1);
  // As wide as its longest choice ("Sample date/Sample time").
  CBSearchField->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  CBSearchField->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  SB_Work_RecordOptions = new QToolButton(GBRecordOptions);
  SB_Work_RecordOptions->setIcon(QuarloPropertyImage(33));
  auto* addRow = new QHBoxLayout;
  addRow->addWidget(CBAddRecords, 1);
  addRow->addWidget(SB_Work_RecordOptions);
  ro->addLayout(addRow);
  for (QWidget* w : std::initializer_list<QWidget*>{CBUpdateRecords, PNSearchField, RBUpdateFull, RBUpdatePart, RBIgnore})
    ro->addWidget(w);
  options->addWidget(GBRecordOptions, 1);
  GBFieldOptions = new QGroupBox(GBExecute);
  auto* fo = new QVBoxLayout(GBFieldOptions);
  pan_OptionsValidation = new QWidget(GBFieldOptions);
  // Keeps room for the validation options, whose frame is created later in InitMethodForm, where
  // the minimum width may grow to that of the frame.
  pan_OptionsValidation->setMinimumSize(360, 150);
  fo->addWidget(pan_OptionsValidation);
  options->addWidget(GBFieldOptions, 1);
  GBExecuteNow = new QGroupBox(GBExecute);
  auto* en = new QVBoxLayout(GBExecuteNow);
  // Holds the addresses of the member pointers, so the loop can assign the new labels to the
  // members themselves.
  for (QLabel** l : {&LBCNew, &LBCUpdate, &LBCKeep, &LBCNoImport}) {
    *l = new QLabel(GBExecuteNow);
    en->addWidget(*l);
  }
  BTExecuteNow = new QPushButton(GBExecuteNow);
  BTProtokoll = new QPushButton(GBExecuteNow);
  CBOptionsDetailProtocol = new QCheckBox(GBExecuteNow);
  en->addWidget(BTExecuteNow);
  en->addWidget(BTProtokoll);
  en->addWidget(CBOptionsDetailProtocol);
  options->addWidget(GBExecuteNow, 1);
  g->addLayout(options);

  // Blank items are enough here, since InitLanguageCaptions fills in the texts by index. They are
  // added before the signal is connected: the first item moves the index of an empty combo box
  // from -1 to 0, which would already call the filter handler during construction.
  for (int k = 0; k < int(std::size(RecStateFilters)); ++k) CBPreviewFilter->addItem(QString());
  CBSearchField->addItem(QString());
  CBSearchField->addItem(QString());

  // This box reacts to every change of its index, including one made by code. The check boxes,
  // radio buttons and the search field below use clicked or activated, which setChecked and
  // setCurrentIndex do not send, so SetupExecuteOptions can fill them without starting their
  // handlers.
  QuarloConnect(CBPreviewFilter, &QComboBox::currentIndexChanged, this, [this] { Execute_CBPreviewFilterChange(); });
  QuarloConnect(CBShowLegend, &QCheckBox::clicked, this, [this] { Execute_ShowLegendClick(); });
  QuarloConnect(CBShowAllParams, &QCheckBox::clicked, this, [this] { ShowDataTypeParameterColumns(CBShowAllParams->isChecked()); });
  QuarloConnect(BTCancelPreview, &QPushButton::clicked, this, [this] { BTCancelPreviewClick(); });
  QuarloConnect(CBAddRecords, &QCheckBox::clicked, this, [this] { Execute_AddRecordsClick(); });
  QuarloConnect(SB_Work_RecordOptions, &QToolButton::clicked, this, [this] { SB_Work_RecordOptionsClick(); });
  QuarloConnect(CBUpdateRecords, &QCheckBox::clicked, this, [this] { Execute_UpdateRecordsClick(); });
  QuarloConnect(CBSearchField, &QComboBox::activated, this, [this] { Execute_SearchFieldChange(); });
  for (QRadioButton* rb : {RBUpdateFull, RBUpdatePart, RBIgnore})
    QuarloConnect(rb, &QRadioButton::clicked, this, [this] { Execute_UpdateTypeClick(); });
  QuarloConnect(CBOptionsDetailProtocol, &QCheckBox::clicked, this, [this] { Execute_DetailProtocolClick(); });
  QuarloConnect(BTExecuteNow, &QPushButton::clicked, this, [this] { Execute_ExecuteNowClick(); });
  QuarloConnect(BTProtokoll, &QPushButton::clicked, this, [this] { Execute_ProtocolClick(); });
  QuarloConnect(BTSaveProtocol, &QPushButton::clicked, this, [this] { Execute_SaveProtocolClick(); });
}

// --- hooks

bool TMeth_Import_MeasurementData::IsDataTypeImport() const {
  // Covers measurement values and samples, which share the link pages and the execution path.
  // FInHelpGenDataImport takes precedence over the stored mode, so this test and IsGenDataImport
  // are never both true. Before a node is loaded the mode is undefined and both can be false.
  return !FInHelpGenDataImport &&
         (ImportMode() == GMesImportMesData_MesData || ImportMode() == GMesImportMesData_Samples);
}

bool TMeth_Import_MeasurementData::IsGenDataImport() const {
  return FInHelpGenDataImport || ImportMode() == GMesImportGenData_NewObjects ||
         ImportMode() == GMesImportGenData_UpdateObjects;
}

QString TMeth_Import_MeasurementData::ModeCaption() const {
  // Falls back to the general caption while FMesImport does not exist yet or has no mode, so the
  // window title can be set before a node is loaded.
  return ResStr(FMesImport && FMesImport->ImportMode != GMesImport_Undefined ? FMesImport->MethodCaptionID()
                                                                            : QX_ImportMesDataCaption);
}

// Sets texts on widgets that already exist and can therefore run again, for instance after a
// change of language. The four count labels are put back to their bare captions here; the numbers
// return with the next BuildExecutePreview.
void TMeth_Import_MeasurementData::InitLanguageCaptions() {
  setWindowTitle(ModeCaption());
  Btn_DataSource->setText(ResStr(QX_DataSource));
  TB_ParameterLink->setText(ResStr(QX_ParameterLinks));
  TB_Execute->setText(ResStr(QX_ImportCaption));
  BTLoadConfig->setText(ResStr(8943));
  BTSaveConfig->setText(ResStr(8944));
  ButtonHelp->setText(ResStr(2684));
  ButtonCancel->setText(ResStr(1659));
  SetModeTexts();
  // measuring-point link page
  LBMesPointListData->setText(ResStrColon(QX_DataSource));
  FMesPointListData->ChangeColumnName(0, ResStr(QX_DataSource));
  BTMesPointAuto->setText(ResStr(8880));
  BTMesPointDelete->setText(ResStr(1324));
  BTMesPointDeleteAll->setText(ResStr(8882));
  BTMesPointDeleteInvalid->setToolTip(ResStr(8883));
  BTMesPointImport->setText(ResStr(QX_ImportCaption));
  PNMesPointsIV->setText(ResStr(8884));
  LBMesPointLinks->setText(ResStrColon(8879));
  LBLinkPrevHint->setText(ResStrFmt(6032, {ObjectLinkPreviewRows}) + u':');
  // parameter link page
  FParameterListDB->ChangeColumnName(0, ResStr(QX_ParameterCaption));
  FParameterListDB->ChangeColumnName(1, ResStr(QX_DatabaseFieldName));
  FParameterListData->ChangeColumnName(0, ResStr(QX_DataSource));
  BTParameterAuto->setText(ResStr(8880));
  BTParameterDelete->setText(ResStr(1324));
  BTParameterDeleteAll->setText(ResStr(8882));
  BTParameterDeleteInvalid->setToolTip(ResStr(8883));
  BTParameterImport->setText(ResStr(QX_ImportCaption));
  LBParameterIV->setText(ResStr(8884));
  // execution page
  GBExecute->setTitle(ResStr(QX_ImportCaption));
  LBExecutePreview->setText(ResStrColon(8923));
  for (int k = 0; k < int(std::size(RecStateFilters)); ++k) CBPreviewFilter->setItemText(k, ResStr(RecStateFilters[k].LongText));
  CBShowLegend->setText(ResStr(4879));
  CBShowAllParams->setText(ResStr(8984));
  LBBuildPreview->setText(ResStr(8919));
  BTCancelPreview->setText(ResStr(1652));
  // The labels are found by the names given in BuildExecutePage. A name that is not found is
  // skipped, so a mismatch shows as a legend entry without text rather than as a crash.
  for (int k = 0; k < int(std::size(LegendRows)); ++k)
    if (auto* l = PNExecuteLegend->findChild<QLabel*>(QStringLiteral("LBEL_%1").arg(k))) l->setText(ResStr(LegendRows[k].Text));
  GBRecordOptions->setTitle(ResStr(8903));
  CBAddRecords->setText(ResStr(8898));
  CBUpdateRecords->setText(ResStr(8899));
  RBUpdateFull->setText(ResStr(8900));
  RBUpdatePart->setText(ResStr(8901));
  RBIgnore->setText(ResStr(8902));
  LBSearchField->setText(ResStrColon(1693));
  // The order is fixed: Execute_SearchFieldChange and SetupExecuteOptions take index 0 as the
  // search by date and time and index 1 as the search by name.
  CBSearchField->setItemText(0, ResStr(1944) + u'/' + ResStr(1945));
  CBSearchField->setItemText(1, ResStr(1943));
  SB_Work_RecordOptions->setToolTip(ResStr(3230));
  GBFieldOptions->setTitle(ResStr(3675));
  GBExecuteNow->setTitle(ResStr(4899) + u'/' + ResStr(5963));
  LBCNew->setText(ResStrColon(8926));
  LBCUpdate->setText(ResStrColon(8927));
  LBCKeep->setText(ResStrColon(8928));
  LBCNoImport->setText(ResStrColon(8925));
  // The counts come later: room for the caption and a count of seven digits.
  for (auto [label, caption] : {std::pair{LBCNew, 8926}, std::pair{LBCUpdate, 8927}, std::pair{LBCKeep, 8928},
                                std::pair{LBCNoImport, 8925}})
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(ResStrColonBlank(quint16(caption)) + QStringLiteral("0000000")) +
                           2 * label->margin());
  BTExecuteNow->setText(ResStr(8930));
  BTProtokoll->setText(ResStr(8946));
  CBOptionsDetailProtocol->setText(ResStr(6196));
  LBProtocol->setText(ResStrColon(QX_ProtocolCaption));
  BTSaveProtocol->setText(ResStr(8956));
  // Runs last, because the sizes it measures depend on the texts set above.
  FitToTexts();
}

// Kept apart from InitLanguageCaptions because these texts depend on the mode as well as on the
// language. LoadQOMClass and SetHelpDemonstration call it again when they have set the mode.
void TMeth_Import_MeasurementData::SetModeTexts() {
  const bool gen = IsGenDataImport();
  TB_MesPointLink->setText(ResStr(gen ? 4140 : QX_MesPointAssignment));
  TB_MesPointLink->setIcon(QuarloPropertyImage(gen ? 249 : 250));
  const quint16 points = gen ? 1408 : 2379;
  LBMesPointListDB->setText(ResStrColon(points));
  FMesPointListDB->ChangeColumnName(0, ResStr(points));
  LBParameterDB->setText(ResStrColon(gen ? 2516 : 6420));
  FitToTexts();
}

// Measures by really showing each page, since a hidden page adds nothing to the layout's minimum
// size. Returns at once while the form is still without its layout or its execute page.
void TMeth_Import_MeasurementData::FitToTexts() {
  // The size every page needs for its texts in the current language, each page shown in turn
  // while the window does not paint: the form grows to it and keeps it as its least size.
  if (!layout() || !PNExecute) return;
  const bool updates = updatesEnabled();
  setUpdatesEnabled(false);
  QWidget* const pages[] = {PNDataSource, PNMesPointLink, PNParameterLink, PNExecute};
  bool shown[4];
  // Asks isHidden and not isVisible, because isVisible is false for every child while the window
  // itself is not on screen. The flags are needed to put the pages back as they were.
  for (int i = 0; i < 4; ++i) shown[i] = !pages[i]->isHidden();
  // A page button as wide as its caption (the buttons' texts change with the mode).
  for (QToolButton* b : {Btn_DataSource, TB_MesPointLink, TB_ParameterLink, TB_Execute}) {
    // The minimum is worked out anew for each caption, so a button may get narrower again when the
    // text gets shorter. A size hint of 90 gives 120, and a hint of 143 gives 143.
    b->setMinimumWidth(0);
    b->setMinimumWidth(std::max(120, b->sizeHint().width()));
  }
  // Starts from the present minimum and is only ever expanded, so the form's least size does not
  // shrink when a language or mode with shorter texts follows.
  QSize needed = minimumSize();
  for (QWidget* page : pages) {
    for (QWidget* other : pages) other->setVisible(other == page);
    // Drops the sizes the layout has cached, which still belong to the page shown before.
    layout()->invalidate();
    needed = needed.expandedTo(layout()->totalMinimumSize());
  }
  for (int i = 0; i < 4; ++i) pages[i]->setVisible(shown[i]);
  layout()->invalidate();
  setUpdatesEnabled(updates);
  setMinimumSize(needed);
  // Only the dimension that is too small grows. A form of 949 x 650 that needs 1010 x 600 becomes
  // 1010 x 650, while a window the user has made larger keeps its size.
  if (width() < needed.width() || height() < needed.height()) resize(size().expandedTo(needed));
}

// Builds what the pages work with: the file preview, the settings object, the list columns and the
// validation frame. The callbacks of the preview are set before FMesImport exists, which is why
// the data source handlers test FMesImport first.
void TMeth_Import_MeasurementData::InitMethodForm() {
  MethodIcon->setPixmap(MethodPicturePixmap(50));
  // Takes the size set in the constructor as the first minimum. FitToTexts never goes below it.
  setMinimumSize(size());
  FDatabase = nullptr;
  FInSetup = false;
  FInHelpGenDataImport = false;
  FSampleINVTypeDesc.clear();
  FSampleTableDesc.clear();
  FMesEditParameters = nullptr;

  FImportFilePreview = new TQuarloImportFilePreview(PNDataSource);
  PNDataSource->layout()->addWidget(FImportFilePreview);
  FImportFilePreview->OnChange = [this] { DataSource_OnDataSourceChange(); };
  FImportFilePreview->OnDateFormatChange = [this] { DataSource_OnDateFormatChange(); };
  FImportFilePreview->OnAfterDeleteRecords = [this](TGClass_Table* ATable) { DataSource_OnAfterDeleteRecords(ATable); };
  FImportFilePreview->QuarloRegKey = QStringLiteral("ImportMeasurementData");
  FImportFilePreview->SelectAllRecords = false;
  FImportFilePreview->SetAllowDelete(true);
  FImportFilePreview->SetFormatOptionsVisible(true);
  // Opening a file locks the page buttons, the pages and the bottom row until the preview reports
  // that it has finished, so no page can be changed while the source table is being read. The two
  // callbacks belong together: with this one missing the form would stay locked.
  FImportFilePreview->OnFinishExcelOpen = [this] { SetPanelsEnabled(true); };
  FImportFilePreview->ImportHelper()->OnStartOpen = [this] { SetPanelsEnabled(false); };

  FMesImport = TGClass_GMesImport::CreateRoot();
  // The function looks up FMesImport on each call instead of keeping a pointer, because the
  // settings object is created just above and released again in DoneMethodForm.
  FImportFilePreview->OnGetOptionsClass = [this] { return FMesImport ? FMesImport->DataSource() : nullptr; };
  // A changed validation option can alter the state of any record, so the whole preview is built
  // again. LoadConfigFile sets the same callback once more after it has loaded options.
  FMesImport->Validation()->OnOptionsValidationChanged = [this] { BuildExecutePreview(); };
  FMesImport->OnPreviewProgress = [this](int ADone, int ACount) { Exceute_OnPreviewProgress(ADone, ACount); };

  // The point lists are sorted by name, while the parameter lists get no sort order and keep the
  // one in which the fill methods add the fields and source columns.
  FMesPointListDB->PrepareAsListBox(2379, csoAscending);
  FMesPointListData->PrepareAsListBox(QX_DataSource, csoAscending);
  FParameterListDB->PrepareAsListBox(QX_ParameterCaption, csoNone);
  FParameterListDB->AddColumn(QX_DatabaseFieldName, 85);
  // Widens a column where its header needs more room than the default width gives it.
  for (int c = 0; c < FParameterListDB->columnCount(); ++c)
    FParameterListDB->header()->resizeSection(
        c, std::max(FParameterListDB->header()->sectionSize(c), FParameterListDB->header()->sectionSizeHint(c)));
  FParameterListData->PrepareAsListBox(QX_DataSource, csoNone);
  for (TImportLinkList* l : {FMesPointListDB, FMesPointListData, FParameterListDB, FParameterListData})
    l->setDragDropMode(QAbstractItemView::DragDrop);

  // The frame may be missing, so its later uses in this form test the pointer. When it exists it
  // works directly on the validation options of FMesImport.
  FOptionsValidationFrame = TQ3PropertyFrame::CreateSubFrame<TGFRM_GMesImportOptionsValidation>(
      pan_OptionsValidation, QStringLiteral("OptionsValidationFrame"), 0, 0);
  if (FOptionsValidationFrame) {
    FOptionsValidationFrame->SetPropertyClassObject(FMesImport->Validation(), nullptr);
    FOptionsValidationFrame->SetupEdits();
    pan_OptionsValidation->setMinimumWidth(std::max(pan_OptionsValidation->minimumWidth(), FOptionsValidationFrame->width()));
  }
  // The legend is shown when nothing has been stored yet, since the default is 1.
  CBShowLegend->setChecked(RegReadInteger(SettingsKey, QString(), QStringLiteral("ShowLegend"), 1) != 0);
  PNExecuteLegend->setVisible(CBShowLegend->isChecked());
}

// The order matters. The file preview goes first, because its callbacks reach into this form. The
// grids go before FMesImport, because they show tables that belong to it. FMesImport itself is
// released last. FDatabase is null when no node was accepted, hence the tests.
void TMeth_Import_MeasurementData::DoneMethodForm() {
  delete FImportFilePreview;
  FImportFilePreview = nullptr;
  ReleaseMesPointLinks();
  ReleaseExecutePreview();
  if (FDatabase)
    if (TGClass_DictionaryRegistration* reg = DictionaryRegistrationRoot()) reg->UnLoadDictionary(MesPointDictionaryDesc);
  // FDataTypeAdded is set only in the sample branch of LoadQOMClass, so the data type is taken out
  // again just when this form has put one in.
  if (FDatabase && FDataTypeAdded && FDatabase->MeasurementDescription())
    FDatabase->MeasurementDescription()->DATATYPE_COMPLEX_DeleteDataType(QStringLiteral("$SI"));
  ReleaseParameterLinks();
  FMesImport.reset();
}

// Locks the bottom row too, so the form cannot be cancelled through its button while a file is
// being opened.
void TMeth_Import_MeasurementData::SetPanelsEnabled(bool AEnabled) {
  PNTop->setEnabled(AEnabled);
  PNSplit->setEnabled(AEnabled);
  PNBottom->setEnabled(AEnabled);
}

// --- accepting a node

bool TMeth_Import_MeasurementData::LoadQOMClass(void* ANode) {
  // Decides whether this form can work on the node, and returns false otherwise. The node class
  // gives the mode: a measuring point or measurement query stands for measurement data, the
  // objects node or the database for new objects. An object query can mean two things, and the
  // identifier under which the form was started decides between updating objects and importing
  // samples. On success the form is filled and the source page shown.
  auto* node = QuarloDynCast<TQOM_Elementar>(static_cast<TG_Quarlo*>(ANode));
  if (!node) return false;
  TGMesImportMode mode = GMesImport_Undefined;
  if (QuarloDynCast<TQOMDB_MesPoint>(node) || QuarloDynCast<TQOMDB_MesQuery>(node))
    mode = GMesImportMesData_MesData;
  else if (QuarloDynCast<TQOMDB_ObjectQuery>(node))
    mode = MIdent == CWT_ImportGeneralData ? GMesImportGenData_UpdateObjects : GMesImportMesData_Samples;
  else if (QuarloDynCast<TQOMDB_Objects>(node) || QuarloDynCast<TQOMDB_Database>(node))
    mode = GMesImportGenData_NewObjects;
  if (mode == GMesImport_Undefined) return false;
  TGClass_Database* db = node->GetDatabase();
  if (!db) return false;
  FDatabase = db;
  FNode = node;
  // Set before the checks below, because IsDataTypeImport, the caption of the refusal messages and
  // FillDataTypes all depend on the mode.
  FMesImport->ImportMode = mode;
  const quint16 caption = FMesImport->MethodCaptionID();
  // Shows one or two lines, where 0 as the second number means there is no second line. It always
  // returns false, so that a check can leave the method in a single statement.
  const auto refuse = [&](quint16 AMsg1, quint16 AMsg2) {
    ShowMessageText(AMsg2 ? ResStr(AMsg1) + u'\n' + ResStr(AMsg2) : ResStr(AMsg1), ResStr(caption), mtInformation);
    return false;
  };
  TGClass_MeasurementDescription* description = db->MeasurementDescription();
  // The node prepares itself (a query runs) and describes itself: its investigation types and
  // the object type of its first object.
  node->DataEdit_Prepare();
  TQuarloPtr<TGClass_DataEditNodeInfo> nodeInfo = TGClass_DataEditNodeInfo::CreateRoot();

  if (IsDataTypeImport()) {
    QStringList lines;
    if (mode == GMesImportMesData_MesData) {
      if (!description || description->DataTypes()->Count() == 0) return refuse(QX_NoMesDataTypes, 0);
      node->DataEdit_GetNodeInfo(nodeInfo.get(), ColNodeInvTypeAll);
      // Collects each investigation type once, in the order of first appearance. FillDataTypes
      // later asks for the data types that belong to these.
      FNodeInvTypes.clear();
      for (TGClass_MESEditInvType* t : ItemsOf<TGClass_MESEditInvType>(nodeInfo->NodeInvTypes()))
        if (!FNodeInvTypes.contains(t->InvTypeDesc())) FNodeInvTypes << t->InvTypeDesc();
      if (FNodeInvTypes.isEmpty()) return refuse(QX_NoMesPointsInNode, QX_NoMesImportPossible);
      node->MESImport_GetInvIDList(lines);
    } else {
      node->DataEdit_GetNodeInfo(nodeInfo.get(), ColNodeInvTypeFirst);
      FObjectTypeDesc = nodeInfo->ObjectTypeDesc();
      const TGClass_ObjectTypeDefinitions* defs = db->ObjectTypeDefinitions();
      if (defs && !FObjectTypeDesc.isEmpty())
        if (TGClass_TableStructure* s = defs->FindObjectTypeDataStructure(FObjectTypeDesc, 9, false, -1)) {
          // FMesImport receives a copy made for it, so the structure held by the object type
          // definitions is not handed over.
          FMesImport->SampleTableStructure = QuarloPtrCast<TGClass_TableStructure>(s->CreateRootClassCopy());
          FSampleINVTypeDesc = s->Description()->Tab_InvestigationType();
          FSampleTableDesc = s->StructureDescriptor();
          FMesImport->PrepareSampleDataStructure(*db, FObjectTypeDesc);
        }
      // Still empty when the object type is unknown or no sample table structure was found for it.
      // Without an investigation type there is nothing to import samples into.
      if (FSampleINVTypeDesc.isEmpty()) return refuse(QX_NoSampleSupport, QX_NoSampleImport);
      // Has to come before FillDataTypes further down, which asks for the data types of this same
      // investigation type and refuses the node when it finds none.
      description->DATATYPE_AddEmptyDataTypeSampleImport(FSampleINVTypeDesc);
      FDataTypeAdded = true;
      // The objects of the node whose type keeps that sample table.
      node->MESImportSamples_GetInvIDList(FSampleTableDesc, lines);
    }
    FMesPointNames.clear();
    for (const QString& line : lines) {
      // The lines consist of an identifier, a tab and a name. The line "17<tab>BH 3 " gives the
      // key "17" and the name "BH 3". A line without a tab, or with nothing before it, is left out
      // of the map, and FillMesPointListDB then shows the identifier instead.
      const qsizetype tab = line.indexOf(u'\t');
      if (tab > 0) FMesPointNames.insert(line.left(tab), line.mid(tab + 1).trimmed());
    }
    FMesImport->MesPointLink()->SetupMesPoints(lines);
    if (lines.isEmpty()) return refuse(QX_NoMesPointsInNode, QX_NoMesImportPossible);
    if (!FillDataTypes()) return refuse(QX_NoRelevantDataTypes, 0);
    // With a single measuring point as the start node every row goes to that point, so there is
    // nothing to link and the page is taken away.
    if (auto* point = QuarloDynCast<TQOMDB_MesPoint>(node)) {
      FMesImport->SetDestinationMesPoint(point->INV_ID());
      HideMesPointLinkPage();
    }
  } else {
    FImportFilePreview->SetFormatOptionsVisible(false);
    // In this branch the two lists are only for looking at. Dragging, dropping and linking are
    // switched off, and the normal arrow cursor shows that the entries cannot be moved.
    for (TImportLinkList* l : {FMesPointListDB, FMesPointListData}) {
      l->LinkingEnabled = false;
      l->setDragEnabled(false);
      l->setAcceptDrops(false);
      l->viewport()->setCursor(Qt::ArrowCursor);
    }
    LBLinkPrevHint->show();
    // New objects have no existing partner to be matched with, so the match page is dropped and
    // the user chooses the type of the objects instead.
    if (mode == GMesImportGenData_NewObjects) {
      HideMesPointLinkPage();
      FillObjectTypes();
    } else {
      node->DataEdit_GetNodeInfo(nodeInfo.get(), ColNodeInvTypeFirst);
      FObjectTypeDesc = nodeInfo->ObjectTypeDesc();
      if (FObjectTypeDesc.isEmpty()) return refuse(QX_NoObjectsInNode, QX_NoGenDataUpdate);
      // Must be set before FillGenDataLinkFields, which looks up the core structure of exactly
      // this type. The type is read from the node, so the combo box gives way to a label that
      // SetupObjectTypeParameters fills.
      FMesImport->ParameterLink()->SetDataObjectTypeDesc(FObjectTypeDesc);
      FillGenDataLinkFields();
      CBDataObjectType->hide();
      LBMesEditDataType->show();
    }
  }
  // A node outside any project leaves CurrentProjectID as it is.
  if (node->GetProjekt()) FMesImport->CurrentProjectID = node->PRJ_ID();
  SetModeTexts();
  ShowPage(ipDataSource);
  return true;
}

// Hiding the button is what takes the page out of the user's reach, since TB_ClassClick is the
// only place where a click leads to it.
void TMeth_Import_MeasurementData::HideMesPointLinkPage() {
  FMesPointLinkHidden = true;
  TB_MesPointLink->hide();
}

void TMeth_Import_MeasurementData::AssignStartParams(void* AParams) {
  // Any start-parameter object may come (a string property from an automated start): only a
  // string list is read.
  auto* params = dynamic_cast<TGClass_StringList*>(static_cast<TG_Object*>(AParams));
  if (!params) return;
  // Only the pointer is kept, so the list has to live as long as the form uses it:
  // Execute_ExecuteNowClick writes its result into the same list. While it is set, FillDataTypes
  // offers just the data type named here. InitMethodForm resets the pointer and must therefore run
  // earlier.
  FMesEditParameters = params;
  FMesImport->ParameterLink()->SetDataObjectTypeDesc(params->GetValue(QStringLiteral("DATATYPE")));
  bool ok = false;
  // A missing or non-numeric entry leaves PARSMPID untouched, because ok is then false.
  const qint32 parsmpid = params->GetValue(QStringLiteral("PARSMPID")).toInt(&ok);
  if (ok) FMesImport->PARSMPID = parsmpid;
  LBMesEditDataType->setText(params->GetValue(QStringLiteral("Name")));
  LBMesEditDataType->show();
  CBDataObjectType->hide();
}

int TMeth_Import_MeasurementData::GetHelpID() {
  // Both tables are indexed by the page, in the order of the page buttons: source, points,
  // parameters, execution. The execute page of the general-data import, for example, gives 10908.
  static constexpr int gen[] = {10893, 10898, 10903, 10908};
  static constexpr int mes[] = {8818, 8819, 8820, 8821};
  const int page = int(VisiblePage());
  return IsGenDataImport() ? gen[page] : mes[page];
}

void TMeth_Import_MeasurementData::SetHelpCtrlClassMode(bool AHelpMode) {
  // The help's modes 1 to 4 picture the four pages of the measurement import, 5 to 8 those
  // of the general-data import.
  if (AHelpMode) SetHelpDemonstration(qMax(0, property("HelpCtrlClassMode").toInt() - 1));
}

// --- pages

// A colour of the record infos and the lists; the system's grey-text colour is the
// palette's text colour of disabled widgets.
QColor TMeth_Import_MeasurementData::DrawColour(TColorRef AColour) {
  if (AColour == clGrayText) return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
  return ColorRefToQColor(AColour);
}

// The table belongs to the helper of the file preview and is fetched at each use instead of being
// stored here. Callers have to expect null, as when the form has been closed down.
TGClass_Table* TMeth_Import_MeasurementData::ImportTable() const {
  return FImportFilePreview ? FImportFilePreview->ImportHelper()->ImportData() : nullptr;
}

bool TMeth_Import_MeasurementData::HasRows() const {
  return FImportFilePreview && FImportFilePreview->ImportHelper()->HasImportData();
}

// There is no separate variable for the current page; the hidden flags are the state. They are
// right even before the window is on screen, which would not hold for isVisible. When none of the
// three later pages is shown, the answer is the source page.
TMeth_Import_MeasurementData::TImportPage TMeth_Import_MeasurementData::VisiblePage() const {
  if (!PNMesPointLink->isHidden()) return ipMesPointLink;
  if (!PNParameterLink->isHidden()) return ipParameterLink;
  if (!PNExecute->isHidden()) return ipExecute;
  return ipDataSource;
}

void TMeth_Import_MeasurementData::SetHelpText(const QStringList& ATexts) { LBHelp->setText(ATexts.join(u' ')); }

void TMeth_Import_MeasurementData::TB_ClassClick(QObject* ASender) {
  if (ASender == Btn_DataSource) {
    // The source button has a second use: pressed while its page is already open and still without
    // rows, it opens the file dialog.
    if (VisiblePage() == ipDataSource && !HasRows()) {
      FImportFilePreview->OpenFile();
      return;
    }
    ShowPage(ipDataSource);
  } else if (ASender == TB_MesPointLink) {
    ShowPage(ipMesPointLink);
  } else if (ASender == TB_ParameterLink) {
    ShowPage(ipParameterLink);
  } else if (ASender == TB_Execute) {
    ShowPage(ipExecute);
  }
}

// The one way to change pages. It drops the grids of the old page, adjusts the controls to the
// mode and then builds the contents of the new page from FMesImport, so changes made elsewhere are
// picked up at this point.
void TMeth_Import_MeasurementData::ShowPage(TImportPage APage) {
  // Tested before anything is changed, so the present page keeps its contents when the request is
  // refused. With duplicate link entries a source row could not be assigned to one object, and the
  // import is therefore not offered.
  if (APage == ipExecute && ImportMode() == GMesImportGenData_UpdateObjects &&
      FMesImport->HasDuplicateObjectTypeLinkItems(ImportTable())) {
    ShowMessageText(ResStrFmt(QX_DuplicateLinkEntries, {FMesImport->MesPointLink()->LinkField()}) + u'\n' +
                        ResStr(QX_ImportNotPerformed),
                    ModeCaption(), mtInformation);
    return;
  }
  // The tables behind these grids may be cleared or rebuilt by the next page. Releasing the grids
  // first means that none is left showing a table that has changed beneath it.
  ReleaseMesPointLinks();
  ReleaseParameterLinks();
  ReleaseExecutePreview();
  setWindowTitle(ModeCaption());
  if (IsGenDataImport()) MethodIcon->setPixmap(MethodPicturePixmap(121));
  PNDataSource->setVisible(APage == ipDataSource);
  PNMesPointLink->setVisible(APage == ipMesPointLink);
  PNParameterLink->setVisible(APage == ipParameterLink);
  PNExecute->setVisible(APage == ipExecute);
  QToolButton* buttons[] = {Btn_DataSource, TB_MesPointLink, TB_ParameterLink, TB_Execute};
  // The enumeration value serves as the index, so the array above has to follow the order of
  // TImportPage.
  buttons[APage]->setChecked(true);
  switch (APage) {
    case ipDataSource:
      if (ImportMode() == GMesImportGenData_NewObjects)
        SetHelpText({ResStr(QX_HelpDataSourceNew)});
      else if (ImportMode() == GMesImportGenData_UpdateObjects)
        SetHelpText({ResStr(QX_HelpDataSourceUpdate)});
      else
        SetHelpText({ResStr(8935), ResStr(8938), ResStr(8936), ResStr(8937)});
      break;
    case ipMesPointLink: {
      const bool gen = IsGenDataImport();
      // For general data the grid shows a match worked out from the chosen field and column, not
      // links the user keeps, so there is nothing to delete, to import or to link automatically.
      for (QWidget* b : std::initializer_list<QWidget*>{BTMesPointDelete, BTMesPointDeleteAll, BTMesPointDeleteInvalid,
                                                        BTMesPointImport})
        b->setVisible(!gen);
      CBMesPointLinkDBField->setVisible(gen);
      BTMesPointAuto->setVisible(!gen);
      if (gen)
        SetHelpText({ResStr(QX_HelpMesPointLinkGen), ResStr(QX_HelpMesPointLinkGenMatch)});
      else
        SetHelpText({ResStr(QX_HelpMesPointLink)});
      // Comes before ShowMesPointLinks, because FillMesPointListDB lists the values of the query
      // content that is loaded here.
      CheckQueryContent();
      ShowMesPointLinks(false);
      break;
    }
    case ipParameterLink:
      if (ImportMode() == GMesImportGenData_UpdateObjects)
        SetHelpText({ResStrFmt(QX_HelpPairLists, {ResStr(1982), ResStr(QX_DataSource)})});
      else if (IsGenDataImport())
        SetHelpText({ResStr(QX_HelpParameterLinkNew), ResStrFmt(QX_HelpPairLists, {ResStr(2516), ResStr(QX_DataSource)})});
      else
        SetHelpText({ResStr(QX_HelpParameterLink), ResStrFmt(QX_HelpPairLists, {ResStr(6420), ResStr(QX_DataSource)})});
      ShowParameterLinks(false);
      break;
    case ipExecute:
      SetHelpText({ResStr(QX_HelpExecuteSettings), ResStr(QX_HelpExecute),
                   ResStrFmt(QX_HelpExecuteStart, {ResStr(QX_PerformImport)})});
      CBShowAllParams->setVisible(IsDataTypeImport());
      PNSearchField->setVisible(IsDataTypeImport());
      RBIgnore->setVisible(IsDataTypeImport());
      GBFieldOptions->setVisible(IsDataTypeImport());
      // The general-data modes leave no choice: one only adds, the other only updates. The values
      // are forced on each visit, since a loaded configuration may have changed them, and
      // UpdateExecuteState keeps the boxes locked.
      if (ImportMode() == GMesImportGenData_NewObjects) {
        FMesImport->Records()->SetAddRecords(true);
        FMesImport->Records()->SetUpdateRecords(false);
      } else if (ImportMode() == GMesImportGenData_UpdateObjects) {
        FMesImport->Records()->SetAddRecords(false);
        FMesImport->Records()->SetUpdateRecords(true);
      }
      CheckQueryContent();
      // Brings the grid back when a protocol from an earlier run is still shown. It has to precede
      // SetupExecuteOptions, whose call of UpdateExecuteState would otherwise find the protocol
      // visible and leave the options locked.
      Execute_ShowProtocolPage(false);
      SetupExecuteOptions();
      break;
  }
}

// Loads the content of the object query once for the life of the form, and only when objects are
// to be updated. The flag is set after the load, so an exception on the way means that the next
// visit tries again.
void TMeth_Import_MeasurementData::CheckQueryContent() {
  if (ImportMode() != GMesImportGenData_UpdateObjects || FQueryContentChecked || !FDatabase) return;
  auto* q = QuarloDynCast<TQOMDB_ObjectQuery>(FNode);
  if (!q) return;
  FMesImport->CheckBuildQueryContent(*FDatabase, q->ExecutedObjectQueryNeeded());
  FQueryContentChecked = true;
}

QStringList TMeth_Import_MeasurementData::SourceFieldNames() const {
  QStringList names;
  // Without rows the list stays empty, which callers take as a source with no columns.
  if (HasRows()) FImportFilePreview->ImportHelper()->GetSourceFieldNames(names);
  return names;
}

// Carries a newly opened file or chosen table over into FMesImport. The link column has to be
// settled first, because SetupDataSourceItems collects the values of that column. Existing links
// are not removed here; those that no longer fit are found by the validity tests of the link
// pages.
void TMeth_Import_MeasurementData::DataSource_OnDataSourceChange() {
  if (FInSetup || !FMesImport) return;
  TQuarloImportHelper* helper = FImportFilePreview->ImportHelper();
  FMesImport->DataSource()->SetFirstLineHeader(FImportFilePreview->FirstLineHeader());
  FMesImport->DataSource()->SetTableName(helper->SelectedTable());
  CBMesPointLinkField->clear();
  if (HasRows()) {
    TGClass_Table* table = ImportTable();
    const QStringList names = SourceFieldNames();
    // Only the combo box gets the sorted names. The parameter link receives them in the order of
    // the source.
    QStringList sorted = names;
    sorted.sort(Qt::CaseInsensitive);
    CBMesPointLinkField->addItems(sorted);
    TGClass_GMesImportMesPointLink* link = FMesImport->MesPointLink();
    // A link column that the new table also has is kept, so a similar file can be opened without
    // choosing again. Otherwise the first column is taken.
    if (link->LinkField().isEmpty() || table->FindFieldIndex(link->LinkField()) < 0)
      link->SetLinkField(table->TableStructure()->FieldDefs()->GetFieldName(0));
    CBMesPointLinkField->setCurrentIndex(CBMesPointLinkField->findText(link->LinkField()));
    link->SetupDataSourceItems(table);
    FMesImport->ParameterLink()->SetDataSourceItems(names, table->TableStructure()->FieldDefs());
    FMesImport->ParameterLink()->CheckDataSourceUnits();
  } else {
    // Without rows both source lists are emptied, so the link pages offer nothing from the file
    // opened before.
    FMesImport->MesPointLink()->DataSourceItems.Clear();
    FMesImport->ParameterLink()->SetDataSourceItems({}, nullptr);
  }
  setWindowTitle(ModeCaption() + QStringLiteral(": ") + helper->SelectedFile());
}

void TMeth_Import_MeasurementData::DataSource_OnDateFormatChange() {
  if (FInSetup || !FMesImport) return;
  FMesImport->DataSource()->SetDateFormat(FImportFilePreview->EDDateFormat->text());
}

void TMeth_Import_MeasurementData::DataSource_OnAfterDeleteRecords(TGClass_Table* ATable) {
  if (FInSetup || !FMesImport) return;
  // Deleting rows can make values of the link column disappear, so they are collected again. The
  // columns stay the same, which is why the parameter link needs no update.
  FMesImport->MesPointLink()->SetupDataSourceItems(ATable);
}

// --- configuration files

void TMeth_Import_MeasurementData::BTLoadConfigClick() {
  TFileDialogRequest request;
  request.Filters << ResStr(8893);
  if (!QuarloDialogs().OpenFileName(request) || request.FileName.isEmpty()) return;
  try {
    // LoadConfigFile puts its setup flags back before it passes an exception on, so showing the
    // message is enough here.
    LoadConfigFile(request.FileName);
  } catch (const std::exception& e) {
    ShowImportError(e);
  }
}

// Accepts two kinds of file. An INI file goes to PrepareFromParams and describes a whole import
// with its source. Any other file is read as saved settings, from which the user picks the parts
// to take over.
void TMeth_Import_MeasurementData::LoadConfigFile(const QString& AFileName) {
  if (QFileInfo(AFileName).suffix().compare(QStringLiteral("INI"), Qt::CaseInsensitive) == 0) {
    PrepareFromParams(AFileName);
    return;
  }
  // The file is read into an object of its own, so a read error or a cancelled dialog leaves the
  // current settings as they were.
  TQuarloPtr<TGClass_GMesImport> loaded = TGClass_GMesImport::CreateRoot();
  loaded->LoadQuarloClassFromFile(AFileName, true);
  if (!ExecuteGMesImportLoadConfig(*loaded)) return;
  const TGMesImportLoadConfigs parts = loaded->LoadConfigs;
  // The chosen parts are bits, with the enumeration value as the position: a part with the value 2
  // is tested with the mask 4.
  const auto has = [parts](TGMesImportLoadConfig APart) { return (parts & (1u << APart)) != 0; };
  {
    // The old value is remembered instead of assuming false, so a call made while the form is
    // already in setup does not end that setup too early. While the flag is set, the handlers of
    // the data source return without acting.
    const bool setup = FInSetup;
    FInSetup = true;
    try {
      if (has(gmilcfg_DataSource)) {
        FMesImport->DataSource()->AssignClass(loaded->DataSource());
        // The preview has its own setup flag, so setting its controls here does not count as a
        // change made by the user.
        FImportFilePreview->InSetup = true;
        FImportFilePreview->SetFirstLineHeader(FMesImport->DataSource()->FirstLineHeader());
        FImportFilePreview->CBHeader->setChecked(FMesImport->DataSource()->FirstLineHeader());
        FImportFilePreview->EDDateFormat->setText(FMesImport->DataSource()->DateFormat());
        // Only a table the open file offers is chosen.
        const int index = FImportFilePreview->TableList->findText(FMesImport->DataSource()->TableName());
        if (index >= 0) FImportFilePreview->TableList->setCurrentIndex(index);
        FImportFilePreview->InSetup = false;
      }
      if (has(gmilcfg_MesPointLinks)) {
        // The links come with their own link column: their values name rows of that column
        // only. A column the open source lacks selects nothing and gives no source values.
        FMesImport->MesPointLink()->AssignClass(loaded->MesPointLink());
        FMesImport->MesPointLink()->SetupColumnWidths();
        CBMesPointLinkField->setCurrentIndex(CBMesPointLinkField->findText(FMesImport->MesPointLink()->LinkField()));
        if (HasRows()) FMesImport->MesPointLink()->SetupDataSourceItems(ImportTable());
      }
      if (has(gmilcfg_ParameterLinks)) {
        FMesImport->ParameterLink()->AssignClass(loaded->ParameterLink());
        // The source columns and their definitions are taken again from the open file after the
        // assignment, so the links are compared with what is really open and not with the file of
        // the saved configuration.
        FMesImport->ParameterLink()->SetDataSourceItems(SourceFieldNames(),
                                                        HasRows() ? ImportTable()->TableStructure()->FieldDefs() : nullptr);
        FMesImport->ParameterLink()->CheckDataSourceUnits();
        const int index = CBDataObjectType->findData(FMesImport->ParameterLink()->DataObjectTypeDesc());
        // A type this form does not offer leaves the selection in the combo box unchanged.
        if (index >= 0) CBDataObjectType->setCurrentIndex(index);
      }
      if (has(gmilcfg_Options)) {
        FMesImport->Options()->AssignClass(loaded->Options());
        // Sample import only ever adds records. Whatever the loaded options say, updating is
        // switched off again, in line with UpdateExecuteState, which locks that box for samples.
        if (IsSampleImport()) {
          FMesImport->Records()->SetAddRecords(true);
          FMesImport->Records()->SetUpdateRecords(false);
        }
        // The options were assigned as a whole, so the frame and the change callback are attached
        // afresh to the object that Validation() returns now.
        if (FOptionsValidationFrame) FOptionsValidationFrame->SetPropertyClassObject(FMesImport->Validation(), nullptr);
        FMesImport->Validation()->OnOptionsValidationChanged = [this] { BuildExecutePreview(); };
      }
    } catch (...) {
      // Both flags have to be put back before the exception goes on. If they stayed set, later
      // changes of the source would no longer reach FMesImport.
      FImportFilePreview->InSetup = false;
      FInSetup = setup;
      throw;
    }
    FInSetup = setup;
  }
  // Runs after FInSetup has its old value again, so a change reported by the refresh is handled
  // normally.
  if (has(gmilcfg_DataSource) && FImportFilePreview->TableList->currentIndex() >= 0) FImportFilePreview->RefreshPreview();
  // Only the visible page is built anew. The others are built by ShowPage when they are next
  // opened and then use the loaded settings anyway.
  const TImportPage page = VisiblePage();
  if (has(gmilcfg_MesPointLinks) && page == ipMesPointLink) {
    ReleaseMesPointLinks();
    ShowMesPointLinks(false);
  }
  if (has(gmilcfg_ParameterLinks) && page == ipParameterLink) {
    ReleaseParameterLinks();
    ShowParameterLinks(false);
  }
  if (page == ipExecute) {
    Execute_ShowProtocolPage(false);
    SetupExecuteOptions();
  }
}

void TMeth_Import_MeasurementData::BTSaveConfigClick() {
  TFileDialogRequest request;
  request.Filters << ResStr(8893);
  request.DefaultExt = QStringLiteral("icf");
  if (!QuarloDialogs().SaveFileName(request) || request.FileName.isEmpty()) return;
  try {
    // Saves the complete settings; the choice of parts is made when the file is loaded.
    FMesImport->SaveQuarloClassToFile(request.FileName);
  } catch (const std::exception& e) {
    ShowImportError(e);
  }
}

// Sets up an import from a parameter file: first the settings, then the source file, then the
// table in it. Problems are collected and shown in one message at the end. If reading the
// parameters already gave errors, no source file is opened.
void TMeth_Import_MeasurementData::PrepareFromParams(const QString& AParamFileName) {
  QStringList errors;
  const QString text = LoadTextFromFile(AParamFileName);
  TGClass_Database* db = FDatabase;
  FMesImport->InitializeFromParams(db, text, errors, AParamFileName);
  if (errors.isEmpty()) {
    // The import file is the one the parameter file names, read beside the parameter file
    // when it names no folder; it must be a regular file.
    QString file = FMesImport->ParamsImportFile();
    // A relative name is meant from the folder of the parameter file and not from the working
    // directory. If "D:/in/run.ini" names "data.csv", then "D:/in/data.csv" is read.
    if (QFileInfo(file).isRelative()) file = QFileInfo(AParamFileName).absoluteDir().filePath(file);
    const QFileInfo info(file);
    if (!info.exists() || !info.isFile())
      errors << ResStrFmt(QX_ParamsImportFileRefused, {FMesImport->ParamsImportFile()});
    else {
      // The file is opened before the table is looked up, since the table list belongs to the open
      // file.
      FImportFilePreview->SetImportFile(info.absoluteFilePath());
      const QString table = FMesImport->ParamsImportTable();
      if (!table.isEmpty()) {
        if (FImportFilePreview->TableList->findText(table) < 0)
          errors << ResStrFmt(QX_ImportTableNameRefused, {table});
        else
          FImportFilePreview->SetImportTable(table);
      }
      // The parameters may have set another data type, so the combo box is filled again and
      // selects it if it is on offer; otherwise the first type is taken.
      if (IsDataTypeImport()) FillDataTypes();
    }
  }
  if (!errors.isEmpty()) ShowMessageText(errors.join(u'\n'), ModeCaption(), mtError);
}

QStringList TMeth_Import_MeasurementData::ReadIniSection(const QString& AFileName, const QString& ASection) const {
  TMemIniFile ini(AFileName);
  QStringList values;
  ini.ReadSectionValues(ASection, values);
  return values;
}

// The count is not used in the question. Callers test it themselves and ask only when there are
// links to lose.
bool TMeth_Import_MeasurementData::AskReplaceLinks(int) {
  return AskMessage(ResStr(8959) + QStringLiteral("\n\n") + ResStr(5839), ResStr(QX_ImportCaption), MsgDlgButtons({mbYes, mbNo}), mbYes, mtConfirmation) ==
         mrYes;
}

// --- the measuring-point link page

TQuarloCxGrid* TMeth_Import_MeasurementData::CreateLinkGrid(QWidget* AParent, TGClass_Table* ATable,
                                                            const QList<int>& AFields) {
  // Used by both link pages. The list of fields gives the columns and their order; an empty list
  // keeps the columns the view has set up for itself. The grid sorts by the first field of the
  // table, which need not be the first column shown.
  auto* grid = new TQuarloCxGrid(AParent);
  AParent->layout()->addWidget(grid);
  grid->WithoutCustomization();
  TQuarloCxTableView* view = grid->QuarloRootLevelView();
  view->SetGroupByBoxVisible(false);
  view->Initialize(ATable, false);
  if (!AFields.isEmpty()) {
    view->QuarloCxDataSource()->SetFieldList(AFields);
    view->RefreshHeaderNames();
  }
  view->SetColumnSorting(ATable->TableStructure()->FieldDefs()->GetFieldName(0), gcx_soAscending);
  view->InitializeColWidths();
  // Each column at least as wide as its caption and the sort mark its header leaves room for,
  // whatever room the grid had when it was made.
  const QFontMetrics metrics(view->MainView()->font());
  for (int c = 0; c < view->ColumnCount(); ++c) {
    // Takes the larger of the caption width plus 37 pixels and the header's own hint, and then
    // never makes a column narrower. A caption of 60 pixels gives 97; with a header hint of 90, a
    // column of 80 grows to 97 and one of 120 stays.
    const int caption = std::max(metrics.horizontalAdvance(view->ColumnCaption(c)) + 37,
                                 view->ViewOfColumn(c)->horizontalHeader()->sectionSizeHint(c));
    view->SetColumnWidth(c, std::max(view->ColumnWidth(c), caption));
  }
  return grid;
}

// Lists what the database offers for matching. For measurement data and samples these are the
// points without a link so far; for an update of objects they are the values of the chosen field
// in the query content. It is called for each change of the search text and so starts from an
// empty list.
void TMeth_Import_MeasurementData::FillMesPointListDB() {
  FMesPointListDB->clear();
  TGClass_GMesImportMesPointLink* link = FMesImport->MesPointLink();
  const QString search = EDMesPointDBSearch->text();
  if (IsDataTypeImport()) {
    for (const QString& id : link->INVIDs) {
      if (link->HasMesPointQuarlo(id)) continue;
      const QString name = FMesPointNames.value(id, id);
      if (!IsEmptyOrFoundIn(search, name)) continue;
      QTreeWidgetItem* item = FMesPointListDB->AddListBoxText(name);
      // The identifier travels with the item because the text shows the name. MesPointLink_Link
      // reads it from here to make the link.
      item->setData(0, Qt::UserRole, id);
    }
  } else if (FMesImport->QueryContent) {
    TGClass_Table* content = FMesImport->QueryContent.get();
    // A field the content does not have gives -1, and the list then stays empty. Empty values are
    // left out and repeated ones appear once: "B", "a", "B" becomes "a", "B" after sorting without
    // regard to case.
    const int field = content->FindFieldIndex(link->GenDataField());
    QStringList values;
    if (field >= 0)
      for (int i = 0; i < content->RecordCount(); ++i) {
        const QString v = content->GetRecord(i)->GetValue(field);
        if (!v.isEmpty() && !values.contains(v)) values << v;
      }
    values.sort(Qt::CaseInsensitive);
    for (const QString& v : values)
      if (IsEmptyOrFoundIn(search, v)) FMesPointListDB->AddListBoxText(v);
  }
}

void TMeth_Import_MeasurementData::FillMesPointListData() {
  FMesPointListData->clear();
  TGClass_GMesImportMesPointLink* link = FMesImport->MesPointLink();
  const QString search = EDMesPointDataSearch->text();
  for (int i = 0; i < link->DataSourceItems.Count(); ++i) {
    const QString v = link->DataSourceItems[i];
    // Values already linked disappear from the list only when links are made by hand. In the
    // general-data import the list always shows what the column contains.
    if (IsDataTypeImport() && link->HasMesPointDataSource(v)) continue;
    if (IsEmptyOrFoundIn(search, v)) FMesPointListData->AddListBoxText(v);
  }
}

// With ARefresh true an existing grid is kept and only told that its rows have changed; otherwise
// it is made anew, as is needed when the columns may differ. The lists on the left are refilled in
// both cases, so a deleted link brings its point and its source value back.
void TMeth_Import_MeasurementData::ShowMesPointLinks(bool ARefresh) {
  FillMesPointListDB();
  FillMesPointListData();
  // Has to run before the grid is made, because it fills the link table with the rows that the
  // grid shows in this mode.
  if (IsGenDataImport() && HasRows()) FMesImport->BuildObjectTypeLinkPreview(ImportTable());
  TGClass_Table* items = FMesImport->MesPointLink()->LinkItems();
  if (ARefresh && FMesPointLinks) {
    FMesPointLinks->DataChanged();
  } else {
    ReleaseMesPointLinks();
    if (IsGenDataImport() && items->TableStructure()->FieldDefs()->Count() > 0)
      items->TableStructure()->FieldDefs()->Field(0)->SetField_Long(ResStr(2385));
    FMesPointLinks = CreateLinkGrid(PNMesPointsLinks, items, {});
    FMesPointLinks->GGrid_OnCellDrawOptions = [this](TQuarloCxTableView*, TGClass_Record* ARecord, TGClass_FieldDef*,
                                                     int, bool, QColor& ABackground, QColor& AText, QString&, QFont&) {
      AText = Qt::black;
      if (!FDatabase || !ARecord) return;
      // The two kinds of import judge a row differently. A link made by hand is tested by the link
      // object, while a row of the match preview counts as invalid when its first column, the
      // database side, is empty.
      const bool invalid = IsDataTypeImport() ? !FMesImport->MesPointLink()->IsValidLink(*ARecord)
                                              : ARecord->GetValue(0).isEmpty();
      if (invalid) ABackground = InvalidLinkColor;
    };
    FMesPointLinks->GGrid_OnFocusedRecordChanged = [this](TQuarloCxTableView*, TGClass_Table*, TGClass_Record*, int) {
      MesPointLink_UpdateButtons();
    };
  }
  MesPointLink_UpdateButtons();
}

// The pointer is cleared along with the object, because the refresh and button methods test it to
// learn whether a grid exists. The other two release methods follow the same rule.
void TMeth_Import_MeasurementData::ReleaseMesPointLinks() {
  delete FMesPointLinks;
  FMesPointLinks = nullptr;
}

void TMeth_Import_MeasurementData::MesPointLink_UpdateButtons() {
  const int links = FMesImport->MesPointLink()->LinkCount();
  // Deleting one link needs a focused row, which is why the grid's focus callback calls this
  // method too. The other buttons and the colour legend depend only on whether there are links at
  // all.
  BTMesPointDelete->setEnabled(FMesPointLinks && FMesPointLinks->FocusedQuarloRecord());
  BTMesPointDeleteAll->setEnabled(links > 0);
  BTMesPointDeleteInvalid->setEnabled(links > 0);
  PNMesPointsIV->setVisible(links > 0);
}

void TMeth_Import_MeasurementData::MesPointLink_Link(QTreeWidgetItem* ADBItem, QTreeWidgetItem* ADataItem) {
  if (!ADBItem || !ADataItem || !IsDataTypeImport()) return;
  // The link is made before the items are deleted, since its two values are read from them.
  // Deleting a tree item also takes it out of its list, so both entries vanish without the lists
  // being filled again.
  FMesImport->MesPointLink()->AddLink(ADBItem->data(0, Qt::UserRole).toString(), ADataItem->text(0));
  delete ADBItem;
  delete ADataItem;
  if (FMesPointLinks) FMesPointLinks->DataChanged();
  MesPointLink_UpdateButtons();
}

void TMeth_Import_MeasurementData::MesPointLink_FieldChange() {
  TGClass_GMesImportMesPointLink* link = FMesImport->MesPointLink();
  // Choosing the same column again changes nothing and is left early, which saves collecting the
  // values of a large table once more.
  if (FInSetup || CBMesPointLinkField->currentText() == link->LinkField()) return;
  link->SetLinkField(CBMesPointLinkField->currentText());
  if (HasRows()) link->SetupDataSourceItems(ImportTable());
  FillMesPointListData();
  if (IsGenDataImport() && HasRows()) FMesImport->BuildObjectTypeLinkPreview(ImportTable());
  if (FMesPointLinks) FMesPointLinks->DataChanged();
  MesPointLink_UpdateButtons();
}

const TGClass_ObjectTypeDefinitions* TMeth_Import_MeasurementData::GetObjectTypeDefinitions() const {
  // New objects are described by the system's own object types, while an update has to follow the
  // definitions stored in the database. The result can be null, and callers test for that.
  if (ImportMode() == GMesImportGenData_NewObjects) return SystemObjectTypeDefinitions();
  return FDatabase ? FDatabase->ObjectTypeDefinitions() : nullptr;
}

// Offers the fields of the object type's core structure as the database side of the match.
// DataObjectTypeDesc has to be set beforehand, because it selects the structure.
void TMeth_Import_MeasurementData::FillGenDataLinkFields() {
  CBMesPointLinkDBField->clear();
  const TGClass_ObjectTypeDefinitions* defs = GetObjectTypeDefinitions();
  if (!defs) return;
  const QString type = FMesImport->ParameterLink()->DataObjectTypeDesc();
  TGClass_TableStructure* s = defs->FindObjectTypeCoreStructure(type, 1, false, -1);
  if (!s) return;
  const TGClass_FieldDefs* fields = s->FieldDefs();
  // Starts at 2 and so leaves out the first two fields of the structure. The item shows the long
  // name with the field name in brackets, and carries the bare field name as its data for
  // MesPointLink_GenDataFieldChange.
  for (int i = 2; i < fields->Count(); ++i) {
    const TGClass_FieldDef* f = fields->Field(i);
    CBMesPointLinkDBField->addItem(f->Field_Long() + QStringLiteral(" [") + f->Field_Name() + u']', f->Field_Name());
    if (f->Field_Name().compare(FMesImport->MesPointLink()->GenDataField(), Qt::CaseInsensitive) == 0)
      CBMesPointLinkDBField->setCurrentIndex(CBMesPointLinkDBField->count() - 1);
  }
}

void TMeth_Import_MeasurementData::MesPointLink_GenDataFieldChange() {
  if (FInSetup || CBMesPointLinkDBField->currentIndex() < 0) return;
  // The new field is stored first, because both the list and the match preview below read it from
  // the link object.
  FMesImport->MesPointLink()->SetGenDataField(CBMesPointLinkDBField->currentData().toString());
  FillMesPointListDB();
  if (HasRows()) FMesImport->BuildObjectTypeLinkPreview(ImportTable());
  if (FMesPointLinks) FMesPointLinks->DataChanged();
  MesPointLink_UpdateButtons();
}

void TMeth_Import_MeasurementData::MesPointLink_Auto() {
  // The grid is built again instead of refreshed after the links were made automatically.
  // ShowMesPointLinks also fills the two lists again, so linked entries leave them.
  AfterAutoLink(FMesImport->MesPointLink()->AutoLink(), [this] {
    ReleaseMesPointLinks();
    ShowMesPointLinks(false);
  });
}

void TMeth_Import_MeasurementData::MesPointLink_Delete() {
  // The refresh fills the lists as well, which is how the point and the source value of a deleted
  // link become available again.
  if (DeleteFocusedLink(FMesPointLinks, FMesImport->MesPointLink()->LinkItems())) ShowMesPointLinks(true);
}

void TMeth_Import_MeasurementData::MesPointLink_DeleteAll() {
  FMesImport->MesPointLink()->LinkItems()->ClearRecords();
  ShowMesPointLinks(true);
}

void TMeth_Import_MeasurementData::MesPointLink_DeleteInvalid() {
  AfterDeleteInvalidLinks(FMesImport->MesPointLink()->DeleteInvalid(), [this] { ShowMesPointLinks(true); });
}

void TMeth_Import_MeasurementData::MesPointLink_ImportFile(const QString& AFileName) {
  TGClass_GMesImportMesPointLink* link = FMesImport->MesPointLink();
  // The links of the file replace the present ones and are not added to them. The question whether
  // that is wanted has been asked by the button's handler.
  link->LinkItems()->ClearRecords();
  const QString column = link->ImportLinks(ReadIniSection(AFileName, QStringLiteral("Import measure links")), true);
  // The file may name the column its links refer to. It is taken over only if the open source has
  // a column of exactly that name, including case; otherwise the present link column stays.
  if (!column.isEmpty() && SourceFieldNames().contains(column)) {
    link->SetLinkField(column);
    CBMesPointLinkField->setCurrentIndex(CBMesPointLinkField->findText(column));
    if (HasRows()) link->SetupDataSourceItems(ImportTable());
  }
  ShowMesPointLinks(true);
}

// --- the parameter link page

TGClass_MeasurementDataType* TMeth_Import_MeasurementData::ParameterLink_GetDataType(const QString& ADescriptor) const {
  // Gives null while there is no database or no measurement description, so callers have to test
  // the result.
  if (!FDatabase || !FDatabase->MeasurementDescription()) return nullptr;
  return FDatabase->MeasurementDescription()->DATATYPE_COMPLEX_FindDataType(ADescriptor);
}

TGClass_MeasurementDataType* TMeth_Import_MeasurementData::TargetDataType() const {
  // Null for general data, where no measurement type is involved. Several methods use that as
  // their test, such as ShowDataTypeParameterColumns, which then does nothing.
  return IsDataTypeImport() ? ParameterLink_GetDataType(FMesImport->ParameterLink()->DataObjectTypeDesc()) : nullptr;
}

// Fills the combo box with the data types that can receive the import, and returns false when
// there are none, which makes LoadQOMClass refuse the node. After a true result, the selection and
// the type stored in the parameter link agree.
bool TMeth_Import_MeasurementData::FillDataTypes() {
  CBDataObjectType->clear();
  TGClass_MeasurementDescription* description = FDatabase ? FDatabase->MeasurementDescription() : nullptr;
  if (!description) return false;
  QStringList names;
  // Three sources are possible: the one type given by the start parameters, the types of the
  // sample's investigation type, or those of the investigation types found in the node. Two
  // investigation types can allow the same data type, hence the removal of duplicates below.
  if (FMesEditParameters) {
    names << FMesImport->ParameterLink()->DataObjectTypeDesc();
  } else if (IsSampleImport()) {
    description->INVTYPES_AddPossibleDataTypes(FSampleINVTypeDesc, names);
  } else {
    for (const QString& t : FNodeInvTypes) description->INVTYPES_AddPossibleDataTypes(t, names);
  }
  names.removeDuplicates();
  for (const QString& name : names) {
    TGClass_MeasurementDataType* d = description->DATATYPE_COMPLEX_FindDataType(name);
    // A type without import support is left out. Types that are not root types are skipped as
    // well, unless the start parameters have asked for one by name.
    if (!d || !d->INFO_CanImportData() || (!FMesEditParameters && !d->INFO_IsRootDataType())) continue;
    const QString shown = d->GetDisplayNameCLDefault();
    CBDataObjectType->addItem(shown.isEmpty() ? d->Descriptor() : shown, d->Descriptor());
  }
  if (CBDataObjectType->count() == 0) return false;
  int index = CBDataObjectType->findData(FMesImport->ParameterLink()->DataObjectTypeDesc());
  // A stored type that is still on offer stays selected. If it is not, the first entry is taken
  // and written back by hand, because setCurrentIndex does not send activated and so would not
  // inform the link object.
  if (index < 0) {
    index = 0;
    FMesImport->ParameterLink()->SetDataObjectTypeDesc(CBDataObjectType->itemData(0).toString());
  }
  CBDataObjectType->setCurrentIndex(index);
  return true;
}

bool TMeth_Import_MeasurementData::FillObjectTypes() {
  CBDataObjectType->clear();
  // Takes the system's types and not those of the database, in line with GetObjectTypeDefinitions
  // for new objects. The selection follows the same rule as in FillDataTypes.
  const TGClass_ObjectTypeDefinitions* defs = SystemObjectTypeDefinitions();
  if (!defs) return false;
  for (TGClass_ObjectType* t : ItemsOf<TGClass_ObjectType>(defs->GetObjectTypes()))
    CBDataObjectType->addItem(t->GetUserClassName(), t->Descriptor());
  if (CBDataObjectType->count() == 0) return false;
  int index = CBDataObjectType->findData(FMesImport->ParameterLink()->DataObjectTypeDesc());
  if (index < 0) {
    index = 0;
    FMesImport->ParameterLink()->SetDataObjectTypeDesc(CBDataObjectType->itemData(0).toString());
  }
  CBDataObjectType->setCurrentIndex(index);
  return true;
}

void TMeth_Import_MeasurementData::SetupDataTypeParameters() {
  FParameterListDB->clear();
  TGClass_MeasurementDataType* type = TargetDataType();
  if (!FDatabase || !type) return;
  TGClass_GMesImportParameterLink* link = FMesImport->ParameterLink();
  // The steps build on one another: the fields of the data type come first, then those of the
  // sample table, and only then are the links compared with the finished set. Checked any earlier,
  // links to sample fields would be measured against a set that lacks them.
  link->SetupDataTypeFields(type, FMesImport->DataSource()->ImportFormat() == gmipfo_ldm);
  if (IsSampleImport() && FMesImport->SampleTableStructure)
    link->AddSampleTableFields(FMesImport->SampleTableStructure.get(), FMesImport->SupportedSmpFields);
  link->CheckLinks();
  link->CheckDataSourceUnits();
  FillParameterListDB();
}

void TMeth_Import_MeasurementData::SetupObjectTypeParameters() {
  FParameterListDB->clear();
  if (!FDatabase) return;
  const TGClass_ObjectTypeDefinitions* defs = GetObjectTypeDefinitions();
  TGClass_GMesImportParameterLink* link = FMesImport->ParameterLink();
  // Replaces the field set with that of the object type, and the list is filled from it
  // afterwards. For an update the type cannot be chosen, so its name is written into the label; a
  // type the definitions do not know leaves the label empty.
  link->SetupObjectTypeFields(defs, link->DataObjectTypeDesc());
  FillParameterListDB();
  if (ImportMode() == GMesImportGenData_UpdateObjects) {
    TGClass_ObjectType* t = defs ? defs->FindObjectType(link->DataObjectTypeDesc(), false) : nullptr;
    LBMesEditDataType->setText(t ? t->GetUserClassName() : QString());
  }
}

void TMeth_Import_MeasurementData::FillParameterListDB() {
  FParameterListDB->clear();
  TGClass_GMesImportParameterLink* link = FMesImport->ParameterLink();
  if (!link->DataObjectTypeFields) return;
  const QString search = EDParameterSearch->text();
  const TGClass_FieldDefs* fields = link->DataObjectTypeFields.get();
  const TGClass_MeasurementDataType* type = IsDataTypeImport() ? TargetDataType() : nullptr;
  for (int i = 0; i < fields->Count(); ++i) {
    const TGClass_FieldDef* f = fields->Field(i);
    // Fields already linked are left out, so each field can be linked once. The search text may
    // occur in the long name or in the field name.
    if (link->HasDatabaseParameter(f->Field_Name())) continue;
    if (!IsEmptyOrFoundIn(search, f->Field_Long()) && !IsEmptyOrFoundIn(search, f->Field_Name())) continue;
    QTreeWidgetItem* item = FParameterListDB->AddItem();
    item->setText(0, f->Field_Long());
    item->setText(1, f->Field_Name());
    // The index refers to DataObjectTypeFields and is read back by ParameterLink_Link. It is valid
    // only as long as that set is unchanged, so whoever rebuilds the fields has to fill this list
    // again.
    item->setData(0, Qt::UserRole, i);
    // A field the data type does not define (a sample-table field) in blue.
    if (type && !type->FIELDDEFS_DATTYPE_FindFieldDef(f->Field_Name()))
      for (int c = 0; c < 2; ++c) item->setForeground(c, QColor(0, 0, 255));
  }
}

void TMeth_Import_MeasurementData::FillParameterListData() {
  FParameterListData->clear();
  TGClass_GMesImportParameterLink* link = FMesImport->ParameterLink();
  const QString search = EDParameterDataSearch->text();
  // With rows: the columns of the additional field definitions in blue, the columns hidden
  // in the preview in the grey-text colour, each with the first contents as its hint.
  const TGClass_Table* table = HasRows() ? ImportTable() : nullptr;
  const auto* additional = table ? QuarloDynCast<TGClass_FieldDefs>(table->TableClassData()) : nullptr;
  const TQuarloCxTableView* preview =
      table && FImportFilePreview->QuarloCxGrid() ? FImportFilePreview->QuarloCxGrid()->QuarloRootLevelView() : nullptr;
  for (const QString& v : link->DataSourceItems) {
    // A source column feeds at most one field through this list: once linked it is no longer
    // offered.
    if (link->HasParameterDataSource(v) || !IsEmptyOrFoundIn(search, v)) continue;
    QTreeWidgetItem* item = FParameterListData->AddListBoxText(v);
    if (!table) continue;
    if (additional && additional->FindFieldIndex(v) >= 0)
      item->setForeground(0, QColor(0, 0, 255));
    else if (preview && table->FindFieldIndex(v) >= 0 && !preview->IsColumnVisible(v))
      item->setForeground(0, DrawColour(clGrayText));
    item->setToolTip(0, FImportFilePreview->ImportHelper()->GetFieldContents(v));
  }
}

// The set of target fields is built first, since the lists and the validity colouring of the grid
// both rely on it. As on the measuring-point page, ARefresh keeps an existing grid and its column
// widths.
void TMeth_Import_MeasurementData::ShowParameterLinks(bool ARefresh) {
  if (IsDataTypeImport())
    SetupDataTypeParameters();
  else
    SetupObjectTypeParameters();
  FillParameterListData();
  TGClass_Table* items = FMesImport->ParameterLink()->LinkItems();
  if (ARefresh && FParameterLinks) {
    FParameterLinks->DataChanged();
  } else {
    ReleaseParameterLinks();
    // Columns without a long name of their own get the texts of their roles.
    static constexpr quint16 captions[] = {QX_ParameterCaption, QX_DatabaseFieldName, QX_DataSource,
                                           QX_DatabaseUnit,     QX_FactorCaption,     QX_UnitCaption};
    TGClass_FieldDefs* linkFields = items->TableStructure()->FieldDefs();
    for (int i = 0; i < linkFields->Count() && i < int(std::size(captions)); ++i)
      if (linkFields->Field(i)->Field_Long().isEmpty() || linkFields->Field(i)->Field_Long().startsWith(u'$'))
        linkFields->Field(i)->SetField_Long(ResStr(captions[i]));
    QList<int> order;
    // This is the order on screen: parameter, field name, database unit, source column, unit,
    // factor. The callbacks still receive the field index and not the position, so the factor is 4
    // there although it stands last. An index the table does not have is skipped.
    for (int f : {0, 1, 3, 2, 5, 4})
      if (f < items->TableStructure()->FieldDefs()->Count()) order << f;
    FParameterLinks = CreateLinkGrid(PNParameterLinks, items, order);
    FParameterLinks->GGrid_OnCellDrawOptions = [this](TQuarloCxTableView*, TGClass_Record* ARecord, TGClass_FieldDef*,
                                                      int AFieldIndex, bool, QColor& ABackground, QColor& AText, QString&,
                                                      QFont& AFont) {
      ParameterLink_CellDrawOptions(ARecord, AFieldIndex, ABackground, AText, AFont);
    };
    FParameterLinks->GGrid_OnCellClick = [this](TQuarloCxTableView* AView, TGClass_Record* ARecord, int AFieldIndex,
                                                QRect ACell) {
      // The factor dialog opens at the lower left corner of the clicked cell, and at the mouse
      // pointer when the view gives no widget to convert the position.
      const QWidget* cells = AView && AView->MainView() ? AView->MainView()->viewport() : nullptr;
      ParameterLink_OnCellClick(ARecord, AFieldIndex, cells ? cells->mapToGlobal(ACell.bottomLeft()) : QCursor::pos());
    };
    FParameterLinks->GGrid_OnFocusedRecordChanged = [this](TQuarloCxTableView*, TGClass_Table*, TGClass_Record*, int) {
      ParameterLink_UpdateButtons();
    };
  }
  ParameterLink_UpdateButtons();
}

void TMeth_Import_MeasurementData::ReleaseParameterLinks() {
  delete FParameterLinks;
  FParameterLinks = nullptr;
}

void TMeth_Import_MeasurementData::ParameterLink_UpdateButtons() {
  const int links = FMesImport->ParameterLink()->LinkCount();
  BTParameterDelete->setEnabled(FParameterLinks && FParameterLinks->FocusedQuarloRecord());
  BTParameterDeleteAll->setEnabled(links > 0);
  BTParameterDeleteInvalid->setEnabled(links > 0);
  LBParameterIV->setVisible(links > 0);
}

void TMeth_Import_MeasurementData::ParameterLink_CellDrawOptions(TGClass_Record* ARecord, int AFieldIndex,
                                                                 QColor& ABackground, QColor& AText, QFont& AFont) {
  AText = Qt::black;
  if (!ARecord) return;
  TGClass_GMesImportParameterLink* link = FMesImport->ParameterLink();
  // The colour marks the whole row, since the test does not look at the column.
  if (FDatabase && !link->IsValidLink(*ARecord)) ABackground = InvalidLinkColor;
  std::unique_ptr<TAffineConstant> converter;
  // When the units can be converted, the factor is not the user's to set: it is drawn grey and in
  // italics, and ParameterLink_OnCellClick refuses to edit it by the same test. Keep the two
  // conditions alike, so that cells look the way they behave.
  if (AFieldIndex == 4 && link->ParameterUCSConvertable(*ARecord, converter)) {
    AText = QColor(0x80, 0x80, 0x80);
    AFont.setItalic(true);
  }
}

// Edits the factor of a link. The result says whether the click was used: false for another
// column, for units that convert by themselves and for fields that are not numeric; true once the
// dialog was shown, even if it was cancelled.
bool TMeth_Import_MeasurementData::ParameterLink_OnCellClick(TGClass_Record* ARecord, int AFieldIndex, QPoint AAt) {
  if (!ARecord || AFieldIndex != 4) return false;
  TGClass_GMesImportParameterLink* link = FMesImport->ParameterLink();
  std::unique_ptr<TAffineConstant> converter;
  if (link->ParameterUCSConvertable(*ARecord, converter) || !link->DataObjectTypeFields) return false;
  const TGClass_FieldDef* f = link->DataObjectTypeFields->FindFieldDef(ARecord->GetValue(1));
  if (!f || !f->IsNumericField()) return false;
  // The factor is kept as dot text; a cell that holds no number starts at the factor 1.
  bool ok = false;
  double value = ARecord->GetValue(4).trimmed().toDouble(&ok);
  if (!ok) value = 1;
  // Without limits, 4 decimals, increment 1.
  if (!ExecuteRealDialog(value, f->Field_Long(), ResStrColon(QX_FactorCaption), 0, 0, 4, 1.0, AAt)) return true;
  // Written with a dot again, so that the next click can read the value.
  ARecord->SetValue(4, FloatToStrGeneralDot(value));
  if (FParameterLinks) FParameterLinks->DataChanged();
  return true;
}

void TMeth_Import_MeasurementData::ParameterLink_Link(QTreeWidgetItem* ADBItem, QTreeWidgetItem* ADataItem) {
  TGClass_GMesImportParameterLink* link = FMesImport->ParameterLink();
  if (!ADBItem || !ADataItem || !link->DataObjectTypeFields) return;
  // The item carries the index of its field in DataObjectTypeFields, as FillParameterListDB stored
  // it.
  const TGClass_FieldDef* f = link->DataObjectTypeFields->Field(ADBItem->data(0, Qt::UserRole).toInt());
  if (!f) return;
  // A new link starts with the factor 1, which leaves the values unchanged until the user edits
  // it. Both items are deleted only after the texts have been read.
  link->AddLink(*f, ADataItem->text(0), QStringLiteral("1"));
  delete ADBItem;
  delete ADataItem;
  if (FParameterLinks) FParameterLinks->DataChanged();
  ParameterLink_UpdateButtons();
}

void TMeth_Import_MeasurementData::ParameterLink_DataObjectTypeChange() {
  if (FInSetup || CBDataObjectType->currentIndex() < 0) return;
  // The new type is stored before ShowParameterLinks, which builds the target fields from it. The
  // existing links are kept, and those that do not fit the new type show up as invalid.
  FMesImport->ParameterLink()->SetDataObjectTypeDesc(CBDataObjectType->currentData().toString());
  FMesImport->ParameterLink()->CheckLinks();
  ShowParameterLinks(true);
}

void TMeth_Import_MeasurementData::ParameterLink_Auto() {
  AfterAutoLink(FMesImport->ParameterLink()->AutoLink(), [this] {
    // A new grid is made here, as after the automatic linking of points.
    ReleaseParameterLinks();
    ShowParameterLinks(false);
  });
}

void TMeth_Import_MeasurementData::ParameterLink_Delete() {
  if (DeleteFocusedLink(FParameterLinks, FMesImport->ParameterLink()->LinkItems())) ShowParameterLinks(true);
}

void TMeth_Import_MeasurementData::ParameterLink_DeleteAll() {
  FMesImport->ParameterLink()->LinkItems()->ClearRecords();
  ShowParameterLinks(true);
}

void TMeth_Import_MeasurementData::ParameterLink_DeleteInvalid() {
  AfterDeleteInvalidLinks(FMesImport->ParameterLink()->DeleteInvalid(), [this] { ShowParameterLinks(true); });
}

void TMeth_Import_MeasurementData::ParameterLink_ImportFile(const QString& AFileName) {
  TGClass_GMesImportParameterLink* link = FMesImport->ParameterLink();
  link->LinkItems()->ClearRecords();
  // The two kinds of import keep their links in different sections, so a file written for one of
  // them gives no links for the other unless it holds both sections.
  const QString section = IsDataTypeImport() ? QStringLiteral("Import parameter links") : QStringLiteral("Import columns");
  // Every link of the file is taken, with its factor; one whose column the source lacks is
  // shown as invalid and can be removed with the invalid links.
  link->ImportLinks(ReadIniSection(AFileName, section));
  ShowParameterLinks(true);
}

// --- the execution page

void TMeth_Import_MeasurementData::SetupExecuteOptions() {
  {
    // The controls are set from the stored options under FInSetup, so that none of the handlers
    // testing the flag takes this for a change by the user. The preview is then built once for the
    // whole set, instead of once for each control.
    const bool setup = FInSetup;
    FInSetup = true;
    TGClass_GMesImportOptionsRecords* r = FMesImport->Records();
    CBAddRecords->setChecked(r->AddRecords());
    CBUpdateRecords->setChecked(r->UpdateRecords());
    // Index 0 is the search by date; any other setting is shown as the search by name.
    CBSearchField->setCurrentIndex(r->SearchBy() == gmirsb_SmpDate ? 0 : 1);
    RBUpdateFull->setChecked(r->UpdateType() == gmirup_Replace);
    RBUpdatePart->setChecked(r->UpdateType() == gmirup_Extend);
    RBIgnore->setChecked(r->UpdateType() == gmirup_Ignore);
    CBOptionsDetailProtocol->setChecked(FMesImport->Validation()->DetailProtocol());
    if (FOptionsValidationFrame) FOptionsValidationFrame->SetupEdits();
    FInSetup = setup;
  }
  BuildExecutePreview();
  UpdateExecuteState();
}

// Works out what the import would do with each source row and shows it. The old grid is released
// before the data is rebuilt, because it displays the table about to be replaced. The events are
// processed once so that the notice and the cancel button are painted before the long work begins.
void TMeth_Import_MeasurementData::BuildExecutePreview() {
  ++PreviewBuilds;
  LBBuildPreview->show();
  BTCancelPreview->show();
  ActionCancelRequested = false;
  ReleaseExecutePreview();
  QApplication::processEvents();
  // The clean-up needed on both ways out. Without it on the error path, the notice and the cancel
  // button would stay on the page.
  const auto finish = [this] {
    LBBuildPreview->hide();
    LBBuildPreview->setText(ResStr(8919));
    BTCancelPreview->hide();
    ActionCancelRequested = false;
    UpdateExecuteState();
  };
  try {
    // Without a database or a source table nothing is calculated, and the grid shows whatever
    // ImportData already holds. The help demonstration makes use of this with the data it has
    // prepared.
    if (FDatabase && ImportTable()) {
      if (IsDataTypeImport())
        FMesImport->BuildDataTypeImportData(*FDatabase, ImportTable());
      else
        FMesImport->BuildObjectTypeImportData(*FDatabase, ImportTable());
    }
    CreateExecutePreview();
    // The counts are a result of the build above and are valid until the next one.
    // Execute_ExecuteNowClick relies on two of them to decide whether there is anything to import.
    LBCNew->setText(ResStrColonBlank(8926) + QString::number(FMesImport->CountNewRecords));
    LBCUpdate->setText(ResStrColonBlank(8927) + QString::number(FMesImport->CountUpdateRecords));
    LBCKeep->setText(ResStrColonBlank(8928) + QString::number(FMesImport->CountKeepRecords));
    LBCNoImport->setText(ResStrColonBlank(8925) + QString::number(FMesImport->CountNoImportRecords));
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

void TMeth_Import_MeasurementData::Exceute_OnPreviewProgress(int ADoneCount, int ACount) {
  LBBuildPreview->setText(ResStr(8919) + u'\n' + ResStrFmt(3293, {ADoneCount, ACount}));
  // Paints the new numbers and also lets a click on the cancel button through. Without it
  // BTCancelPreviewClick could not run before the work was over.
  QApplication::processEvents();
}

// Only leaves a request behind. BuildExecutePreview clears the flag before it starts and again
// when it ends, so a late click does not affect the next build.
void TMeth_Import_MeasurementData::BTCancelPreviewClick() { ActionCancelRequested = true; }

void TMeth_Import_MeasurementData::ReleaseExecutePreview() {
  delete FExecutePreview;
  FExecutePreview = nullptr;
}

// Builds the grid in three steps: choose the columns, set up the view, and apply the user's
// present filter. Without import data there is no grid, and methods that use FExecutePreview have
// to allow for null.
void TMeth_Import_MeasurementData::CreateExecutePreview() {
  ReleaseExecutePreview();
  TGClass_Table* data = FMesImport->ImportData.get();
  if (!data) return;
  TGClass_FieldDefs* fields = data->TableStructure()->FieldDefs();
  TGClass_MeasurementDataType* type = TargetDataType();
  // A column without a long name is headed by its field name.
  for (int i = 0; i < fields->Count(); ++i)
    if (TGClass_FieldDef* f = fields->Field(i); f && f->Field_Long().isEmpty()) f->SetField_Long(f->Field_Name());
  QList<int> list;
  // For samples the point and the supported sample fields, whose names begin with '#', come first.
  // With the fields RECID, INVID, #A and PAR, and #A supported, this part gives INVID and #A, and
  // the loop below adds PAR.
  if (IsSampleImport() && FMesImport->SampleTableStructure) {
    const int invid = fields->FindFieldIndex(QStringLiteral("INVID"));
    if (invid >= 0) list << invid;
    for (int i = 0; i < fields->Count(); ++i)
      if (fields->GetFieldName(i).startsWith(u'#') && FMesImport->SupportedSmpFields.contains(fields->GetFieldName(i)))
        list << i;
  }
  static const QStringList hidden{"PRJ_ID", "LOCID", "RECID", "INVIDMI", "INVTYPE", "SMPID", "PARSMPID", "QUARLOGUID"};
  for (int i = 0; i < fields->Count(); ++i) {
    const QString name = fields->GetFieldName(i).toUpper();
    // Sample fields that were not taken above are dropped here, as are internal keys. The name was
    // put into capitals first, so the comparison does not depend on case.
    if (name.startsWith(u'#') || list.contains(i) || hidden.contains(name)) continue;
    // Columns for the name, date and time are left out when the data type does without them, so
    // the user is not shown columns that stay empty by design.
    if (type && name == QLatin1String("SMPNAME") && (type->Option_WithoutName() || type->INFO_IsGeotechnical())) continue;
    if (type && name == QLatin1String("SMPDATE") && type->Option_WithoutDateTime()) continue;
    if (type && name == QLatin1String("_SMPTIME") &&
        (type->Option_WithoutDateTime() || type->Option_WithoutTime() || type->INFO_UseTimeStamp()))
      continue;
    list << i;
  }
  FExecutePreview = new TQuarloCxGrid(PNExecutePreview);
  FExecutePreview->setObjectName(QStringLiteral("ExecutePreview"));
  // The grid is filled while hidden and shown at the very end, so the columns are not seen
  // changing.
  FExecutePreview->hide();
  PNExecutePreview->layout()->addWidget(FExecutePreview);
  FExecutePreview->WithoutCustomization();
  TQuarloCxTableView* view = FExecutePreview->QuarloRootLevelView();
  view->SetGroupByBoxVisible(false);
  view->HandleExtMesValText = true;
  // The preview shows each value exactly as the import writes it, not rounded to the
  // parameter's decimals.
  data->TableStructure()->Description()->AllwaysShowContentDecimals = true;
  view->Initialize(data, false);
  view->SetHeaderUnits(true);
  view->QuarloCxDataSource()->SetFieldList(list);
  view->RefreshHeaderNames();
  // The state columns stay in the view (the filter works on them) but are not shown.
  for (const QString& state : {ValStateField, UpdStateField, WriStateField}) view->SetColumnVisible(state, false);
  FExecutePreview->GGrid_OnCellDrawOptions = [this](TQuarloCxTableView*, TGClass_Record* ARecord, TGClass_FieldDef*,
                                                    int AFieldIndex, bool, QColor& ABackground, QColor& AText, QString&,
                                                    QFont&) { Execute_CellDrawOptions(ARecord, AFieldIndex, ABackground, AText); };
  FExecutePreview->GGrid_OnCellHint = [this](TQuarloCxTableView*, TGClass_Record* ARecord, int AFieldIndex,
                                             QString& AHint) { AHint = Execute_CellHint(ARecord, AFieldIndex); };
  // A new grid starts with its full set of columns, so the state of the check box has to be
  // applied again.
  if (!CBShowAllParams->isChecked()) ShowDataTypeParameterColumns(false);
  // Fewer than 100 fields: every shown column fitted to its caption and contents; more keep
  // the widths the view gave them.
  if (fields->Count() < 100) {
    QStringList names;
    view->GetGridFieldNames(names);
    // Columns hidden just before are passed over, which saves measuring contents that are not
    // seen.
    for (const QString& n : names)
      if (view->IsColumnVisible(n)) view->ColumnApplyBestFit(n);
  }
  // The new grid knows nothing of the filter chosen earlier, so the choice is applied again.
  Execute_CBPreviewFilterChange();
  FExecutePreview->show();
}

void TMeth_Import_MeasurementData::ShowDataTypeParameterColumns(bool AAll) {
  TGClass_MeasurementDataType* type = TargetDataType();
  if (!FExecutePreview || !type || !FMesImport->ImportData) return;
  TGClass_FieldDefs* fields = FMesImport->ImportData->TableStructure()->FieldDefs();
  TQuarloCxTableView* view = FExecutePreview->QuarloRootLevelView();
  // Painting is held back so the grid is drawn once and not after each column.
  FExecutePreview->setUpdatesEnabled(false);
  for (int i = 0; i < fields->Count(); ++i) {
    const QString name = fields->GetFieldName(i);
    // Only the parameters of the data type are touched. Point, name, date and state columns keep
    // their visibility, and fields that have no column in the view are skipped.
    if (!type->MESPARAM_DATTYPE_HasField(name) || view->ColumnOfFieldName(name) < 0) continue;
    // With AAll false, a parameter column is visible only if its ValueCount is 1, so parameters
    // for which the count is 0 disappear from view.
    view->SetColumnVisible(name, AAll || fields->Field(i)->ValueCount == 1);
  }
  FExecutePreview->setUpdatesEnabled(true);
}

void TMeth_Import_MeasurementData::Execute_CellDrawOptions(TGClass_Record* ARecord, int AFieldIndex, QColor& ABackground,
                                                           QColor& AText) {
  // White with grey text is the default, and it stays for records that will not be written or
  // carry no info. An implausible record is coloured as a whole, while new and updated records
  // take their colours from each single cell.
  ABackground = Qt::white;
  AText = DrawColour(clGrayText);
  TGClass_GMesImportRecordInfo* info = InfoOf(ARecord);
  if (!info) return;
  switch (info->RecordState()) {
    case gmirs_NotPlausible:
      ABackground = NotPlausibleColor;
      AText = Qt::white;
      break;
    case gmirs_NewImport:
    case gmirs_UpdateImport: {
      const TGClass_FieldDef* f = FMesImport->ImportData->TableStructure()->FieldDefs()->Field(AFieldIndex);
      TColorRef back = 0, text = 0;
      // The second argument tells whether the column holds values at all. The two colours come
      // back through the references and may be the system's grey text, which is why they pass
      // through DrawColour.
      info->GetCellDrawInfo(AFieldIndex, f && f->ValueCount > 0, back, text);
      ABackground = DrawColour(back);
      AText = DrawColour(text);
      break;
    }
    default:
      break;
  }
}

QString TMeth_Import_MeasurementData::Execute_CellHint(TGClass_Record* ARecord, int AFieldIndex) const {
  TGClass_GMesImportRecordInfo* info = InfoOf(ARecord);
  if (!info) return QString();
  QString hint;
  switch (info->RecordState()) {
    case gmirs_NewImport:
      hint = ResStr(8949);
      break;
    case gmirs_UpdateImport:
      // Two texts are possible for an update, depending on whether the record itself is marked as
      // one to be updated.
      hint = ResStr(ARecord->RecordState() == trst_update ? 8950 : 8957);
      break;
    default:
      return info->GetRecordStateText(FMesImport->Records()->UpdateRecords(), IsGenDataImport());
  }
  // A hint kept for the single value is more precise than that for the record, and replaces it
  // when it is not empty. For records in other states the method has already returned their state
  // text.
  if (const TGClass_GMesImportRecordValueInfo* v = info->ValueInfos()->FindValueInfo(AFieldIndex))
    if (!v->GetCellHint().isEmpty()) hint = v->GetCellHint();
  return hint;
}

void TMeth_Import_MeasurementData::Execute_CBPreviewFilterChange() {
  FilterPreviewByChoice(FExecutePreview, CBPreviewFilter->currentIndex(), CBPreviewFilter->currentText(), RecStateFilters);
}

int TMeth_Import_MeasurementData::PreviewVisibleRows() const { return VisiblePreviewRows(FExecutePreview); }

// The one place that decides what can be used on the execute page. While a protocol is shown
// nearly everything is locked. The general-data import has its record options fixed by ShowPage,
// and samples can only be added. The search field and the kind of update matter only when records
// are updated.
void TMeth_Import_MeasurementData::UpdateExecuteState() {
  const bool protocol = !PNExecuteProtocol->isHidden();
  const bool gen = IsGenDataImport();
  const bool update = FMesImport->Records()->UpdateRecords();
  CBAddRecords->setEnabled(!protocol && !gen);
  CBUpdateRecords->setEnabled(!protocol && !gen && !IsSampleImport());
  SB_Work_RecordOptions->setEnabled(!protocol && !gen && !IsSampleImport());
  for (QWidget* w : std::initializer_list<QWidget*>{LBSearchField, CBSearchField, RBUpdateFull, RBUpdatePart, RBIgnore})
    w->setEnabled(update && !protocol);
  if (FOptionsValidationFrame) {
    TGClass_MeasurementDataType* type = TargetDataType();
    FOptionsValidationFrame->SetState(protocol, type && type->Option_WithDateTime(), type && type->Option_WithName(),
                                      type && type->Option_RecordChangeProtocol());
  }
  CBOptionsDetailProtocol->setVisible(!IsSampleImport());
  CBOptionsDetailProtocol->setEnabled(!protocol);
  for (QWidget* w : std::initializer_list<QWidget*>{LBCNew, LBCUpdate, LBCKeep, LBCNoImport, BTProtokoll, BTExecuteNow})
    w->setEnabled(!protocol);
  // The legend colour of row 3 has a different meaning when records are only extended, so its text
  // follows the kind of update and is greyed out when nothing is updated.
  LBEL_Override->setText(ResStr(FMesImport->Records()->UpdateType() == gmirup_Extend ? 8914 : 8913));
  LBEL_Override->setEnabled(update);
}

void TMeth_Import_MeasurementData::Execute_AddRecordsClick() {
  if (FInSetup) return;
  // The four handlers for adding, updating, searching and the kind of update work alike: store the
  // one value, then build the preview again, because it can change the state of every record and
  // the counts.
  FMesImport->Records()->SetAddRecords(CBAddRecords->isChecked());
  BuildExecutePreview();
}

void TMeth_Import_MeasurementData::SB_Work_RecordOptionsClick() {
  // The dialog works on the options object itself. When it reports success, the controls on this
  // page are out of date and are read in again, which also rebuilds the preview.
  if (EditInPropertyDialog(FMesImport->Records(), ResStr(8903), nullptr, GBRecordOptions->mapToGlobal(QPoint(0, 0)), 0,
                           EditOptionBit(trpop_RemoveTopPanel), 311, 110, -1))
    SetupExecuteOptions();
}

void TMeth_Import_MeasurementData::Execute_UpdateRecordsClick() {
  if (FInSetup) return;
  FMesImport->Records()->SetUpdateRecords(CBUpdateRecords->isChecked());
  BuildExecutePreview();
}

void TMeth_Import_MeasurementData::Execute_SearchFieldChange() {
  if (FInSetup) return;
  FMesImport->Records()->SetSearchBy(CBSearchField->currentIndex() == 0 ? gmirsb_SmpDate : gmirsb_SmpName);
  BuildExecutePreview();
}

void TMeth_Import_MeasurementData::Execute_UpdateTypeClick() {
  if (FInSetup) return;
  // Replacing is the fallback when neither of the other two buttons is checked.
  FMesImport->Records()->SetUpdateType(RBUpdatePart->isChecked() ? gmirup_Extend
                                       : RBIgnore->isChecked()   ? gmirup_Ignore
                                                                 : gmirup_Replace);
  BuildExecutePreview();
}

void TMeth_Import_MeasurementData::Execute_DetailProtocolClick() {
  if (FInSetup) return;
  // Needs no new preview, unlike the record options, since it concerns the protocol and not the
  // state of the records.
  FMesImport->Validation()->SetDetailProtocol(CBOptionsDetailProtocol->isChecked());
}

void TMeth_Import_MeasurementData::Execute_ShowLegendClick() {
  PNExecuteLegend->setVisible(CBShowLegend->isChecked());
  // Stored at once, but only on a click by the user: setChecked does not send clicked, so the help
  // demonstration can switch the legend on without changing the stored choice.
  RegWriteInteger(SettingsKey, QString(), QStringLiteral("ShowLegend"), CBShowLegend->isChecked() ? 1 : 0);
}

void TMeth_Import_MeasurementData::Execute_ShowProtocolPage(bool AShow) {
  PNExecuteProtocol->setVisible(AShow);
  PNExecuteGrid->setVisible(!AShow);
  UpdateExecuteState();
}

// Runs the import after a last question. The order is: release the preview, write the data, show
// the protocol, report the result and tell the other windows. The counts tested first stem from
// the latest preview, so that has to have been built before.
void TMeth_Import_MeasurementData::Execute_ExecuteNowClick() {
  if (FMesImport->CountNewRecords == 0 && FMesImport->CountUpdateRecords == 0) {
    ShowMessageText(ResStr(QX_NoImportableRecords), ModeCaption(), mtInformation);
    return;
  }
  if (AskMessage(ResStr(8932) + QStringLiteral("\n\n") + ResStr(5839), ModeCaption(), MsgDlgButtons({mbYes, mbNo}), mbYes, mtConfirmation) != mrYes) return;
  try {
    // The import works on the table the preview displays, so the grid is taken away before the
    // run.
    ReleaseExecutePreview();
    QApplication::processEvents();
    bool done = false;
    if (IsDataTypeImport()) {
      done = FMesImport->ExecuteDataTypeImportData(ImportTable());
    } else {
      // Only the import of new objects gets a query to collect them. For an update the pointer
      // stays null and is passed on as such.
      TQuarloPtr<TGClass_GQQuery> group;
      if (ImportMode() == GMesImportGenData_NewObjects) {
        group = TGClass_GQQuery::CreateRoot();
        group->SetQueryResultType(gqqrt_loc);
        group->SetQueryExecuteType(gqqet_group);
        group->SetQueryName(ResStr(1597) + u' ' + QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
      }
      done = FMesImport->ExecuteObjectTypeImportData(ImportTable(), group.get());
      // The new objects as a query of the node; the project shows their type from now on.
      if (group && FNode) FNode->AddObjectsQuery(group.get());
      if (TQOMDB_Project* project = FNode ? FNode->GetProjektKnoten() : nullptr)
        project->CheckForNewLTP(FMesImport->ParameterLink()->DataObjectTypeDesc());
    }
    MemoProtocoll->setPlainText(FMesImport->ImportProtocol.join(u'\n'));
    // Showing the protocol also locks the start button through UpdateExecuteState, so the same
    // preview cannot be imported a second time. Opening the execute page again builds a fresh
    // preview and unlocks it.
    Execute_ShowProtocolPage(true);
    QString message = ResStr(done ? QX_ImportCompleted : QX_ImportCancelled);
    // An open measurement editor shows the new data only when loaded again.
    if (!FMesEditParameters && ActiveMethods().FindActiveMethodForm(CWT_MESEditor))
      message += QStringLiteral("\n\n") + ResStrFmt(QX_LoadAgainHint, {ResStr(QX_LoadAgain), ResStr(QX_MeasurementDataCaption)});
    ShowMessageText(message, ModeCaption(), mtInformation);
    NotifyDataChanged();
    // Leaves a mark in the list that the start parameters came from, so its owner can see that an
    // import was run from this form.
    if (FMesEditParameters) FMesEditParameters->SetValue(QStringLiteral("EXECUTE"), QStringLiteral("1"));
  } catch (...) {
    // The grid was released before the run, so it is built again to leave a usable page. The
    // exception then goes on to the caller.
    BuildExecutePreview();
    throw;
  }
}

// The program's windows learn that the import changed the database's data, and the object
// and measuring-point nodes of the database bring their measurement marks up to date.
void TMeth_Import_MeasurementData::NotifyDataChanged() {
  // FNode can be missing when the form was filled without a node, as in the help demonstration;
  // the general notification is sent in any case.
  if (FNode)
    if (TQOM_Elementar* db = FNode->GetDataBaseKnoten()) db->DBMesEditChange(nullptr);
  ObjDataChanged();
}

void TMeth_Import_MeasurementData::Execute_ProtocolClick() {
  FMesImport->ProtocolPreview(ImportTable());
  const QString label = ResStr(QX_ProtocolCaption);
  // A colon is added only if the text does not already end with one, since translations may bring
  // their own.
  ShowProtocolDialog(FMesImport->ImportProtocol, ModeCaption(), label.endsWith(u':') ? label : label + u':');
}

void TMeth_Import_MeasurementData::Execute_SaveProtocolClick() { SaveProtocolAs(MemoProtocoll); }

void TMeth_Import_MeasurementData::resizeEvent(QResizeEvent* AEvent) {
  TQuarloMethodForm::resizeEvent(AEvent);
  BTCancelPreview->setFixedWidth(200);
}

// --- the help demonstration

void TMeth_Import_MeasurementData::SetHelpDemonstration(int AMode) {
  // The mode packs two things into one number: 4 and above means general data, and the remainder
  // of the division by 4 is the page. Mode 6, for example, is the general-data import with page 2,
  // the parameter links. The method overwrites the links and the mode in FMesImport and is
  // therefore meant for a form that serves only as a picture.
  FInHelpGenDataImport = AMode >= 4;
  FMesImport->ImportMode = FInHelpGenDataImport ? GMesImportGenData_NewObjects : GMesImportMesData_MesData;
  SetModeTexts();
  // The sample content every page shows: the link column, two measuring-point links, two
  // parameter links of a temporary number field and the type of the parameters.
  {
    // The combo boxes are filled with sample texts under FInSetup, so that their change handlers
    // do not take these for real columns or types.
    const bool setup = FInSetup;
    FInSetup = true;
    CBMesPointLinkField->clear();
    CBMesPointLinkField->addItem(QStringLiteral("MESPOINT"));
    CBMesPointLinkField->setCurrentIndex(0);
    CBDataObjectType->clear();
    CBDataObjectType->addItem(ResStr(FInHelpGenDataImport ? 2516 : 6420));
    CBDataObjectType->setCurrentIndex(0);
    FInSetup = setup;
  }
  TGClass_GMesImportMesPointLink* points = FMesImport->MesPointLink();
  points->LinkItems()->ClearRecords();
  points->AddLink(QStringLiteral("Quarlo 1"), QStringLiteral("Sample 1"));
  points->AddLink(QStringLiteral("Quarlo 2"), QStringLiteral("Sample 2"));
  points->DataSourceItems.Clear();
  points->DataSourceItems.Add(QStringLiteral("Sample 1"));
  TGClass_GMesImportParameterLink* parameters = FMesImport->ParameterLink();
  parameters->LinkItems()->ClearRecords();
  {
    auto field = TGClass_FieldDef::CreateRoot();
    field->SetField_Type(QStringLiteral("N"));
    field->SetField_Unit(QStringLiteral("mg"));
    // The same temporary field is renamed for each of the two links. This gives "PAR 1" with the
    // factor 1 and "PAR 2" with the factor 10, fed by "ImportPar 1" and "ImportPar 2".
    for (const auto& [number, factor] : {std::pair{1, "1"}, std::pair{2, "10"}}) {
      field->SetField_Name(QStringLiteral("PAR %1").arg(number));
      field->SetField_Long(ResStr(6157) + QStringLiteral(" %1").arg(number));
      parameters->AddLink(*field, QStringLiteral("ImportPar %1").arg(number), QLatin1String(factor));
    }
  }
  const TImportPage page = TImportPage(AMode % 4);
  // The prepared data has to exist before ShowPage, which builds the execute page and shows what
  // it finds in ImportData.
  if (page == ipExecute) SetHelpPreviewData();
  ShowPage(page);
  // The extra entries are added after ShowPage, because that clears the lists and fills them anew.
  // Added any earlier they would be lost.
  switch (page) {
    case ipDataSource:
      FImportFilePreview->LBFile->setText(QStringLiteral("C:\\Data\\Import.xlsx"));
      break;
    case ipMesPointLink:
      FMesPointListData->AddListBoxText(QStringLiteral("Sample 3"));
      FMesPointListData->AddListBoxText(QStringLiteral("Sample 4"));
      FMesPointListDB->AddListBoxText(QStringLiteral("Quarlo 3"));
      break;
    case ipParameterLink: {
      QTreeWidgetItem* item = FParameterListDB->AddItem();
      item->setText(0, ResStr(6157) + QStringLiteral(" 3"));
      item->setText(1, QStringLiteral("PAR 3"));
      FParameterListData->AddListBoxText(QStringLiteral("ImportPar 3"));
      break;
    }
    case ipExecute:
      // The legend is pictured whatever the user chose to see (nothing is stored).
      CBShowLegend->setChecked(true);
      PNExecuteLegend->setVisible(true);
      break;
  }
}

// The import data of the pictured execution page: the sample table's structure with three
// parameters, seven new records, one value calculated, one date missing, one text where a
// number belongs.
void TMeth_Import_MeasurementData::SetHelpPreviewData() {
  auto data = TGClass_Table::CreateRoot();
  // The fixed indexes used below need a structure with six fields ahead of the added ones, so that
  // PAR1 to PAR3 become fields 6 to 8. If this structure changes, the indexes have to be adapted.
  if (TGClass_TableStructure* dattabs = MeasurementSystemStructures()->GetSystemStructure(QStringLiteral("DATTABS")))
    data->TableStructure()->AssignClass(dattabs);
  TGClass_FieldDefs* fields = data->TableStructure()->FieldDefs();
  for (int n = 1; n <= 3; ++n)
    fields->AddTextFieldDef(QStringLiteral("PAR%1").arg(n), 10, ResStr(6157) + QStringLiteral(" %1").arg(n));
  // Marks every column as one that holds values, so that neither the column filter nor the cell
  // colours treat it as empty.
  for (int i = 0; i < fields->Count(); ++i) fields->Field(i)->ValueCount = 1;
  const QString today = DateToStoredText(Date());
  for (int n = 1; n <= 7; ++n) {
    TGClass_Record* record = data->AppendRecord();
    record->SetValue(0, QStringLiteral("MP"));
    record->SetValue(3, QStringLiteral("P%1").arg(n));
    record->SetValue(4, today);
    record->SetValue(5, QStringLiteral("13:44"));
    // The values follow simple rules, so the picture looks varied but stays the same each time.
    // Record 3 gets 3, 10 * 3 - 2 = 28 and 123 - 2 * 3 = 117.
    record->SetValue(6, QString::number(n));
    record->SetValue(7, QString::number(10 * n - 2));
    record->SetValue(8, QString::number(123 - 2 * n));
    record->SetRecordState(trst_new);
    auto info = TGClass_GMesImportRecordInfo::CreateRoot();
    info->SetRecordState(gmirs_NewImport);
    // Three records show special cases: in record 1 the value 8 of field 7 is marked as
    // calculated, record 3 loses its date, and record 5 has a text in field 8 where 113 would
    // stand. Each mark has to name the same field index as the value it belongs to.
    if (n == 1) info->ValueInfos()->AddUpdateInfo(7, gmius_Calculate);
    if (n == 3) {
      record->SetValue(4, QString());
      info->ValueInfos()->AddValidInfo(4, gmivs_IsInValidEmpty, QString());
    }
    if (n == 5) {
      record->SetValue(8, QStringLiteral("Text"));
      info->ValueInfos()->AddValidInfo(8, gmivs_IsInValid, QString());
    }
    // Gives up ownership of the info, which from here on belongs to the record. InfoOf finds it
    // there when the cells are drawn.
    record->SetRecordClassData(info.release());
  }
  FMesImport->ImportData = std::move(data);
  // The counts are set by hand because nothing is calculated for the picture. They have to agree
  // with the seven records above, since BuildExecutePreview shows them next to the grid.
  FMesImport->CountNewRecords = 7;
  FMesImport->CountUpdateRecords = FMesImport->CountKeepRecords = FMesImport->CountNoImportRecords = 0;
}
