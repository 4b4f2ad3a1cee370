#include "methods/QuarloImportFilePreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QRegularExpression>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "exchange/import/QuarloImportHelper.h"
#include "exchange/import/TG_GMesImport.h"
#include "gui/exchange/Dlg_QuarloImport_DataSourceOptions.h"
#include "gui/grid/QuarloCxGrid.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "ui/Quarlo.ViewImages.h"

namespace {
QToolButton* SpeedButton(QWidget* AParent, const QString& AName, qint32 AGlyph) {
  auto* b = new QToolButton(AParent);
  b->setObjectName(AName);
  b->setFixedSize(24, 24);
  b->setIcon(QuarloPropertyImage(AGlyph));
  b->setAutoRaise(true);
  return b;
}
}  // namespace

TQuarloImportFilePreview::TQuarloImportFilePreview(QWidget* AOwner)
    : TQuarloPanel(AOwner), FImportHelper(std::make_unique<TQuarloImportHelper>()) {
  setObjectName(QStringLiteral("QuarloImportFilePreview"));
  FDateFormat = DefaultImportDateFormat();

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(FLeftMargin, 0, 10, 0);
  GBPreview = new QGroupBox(this);
  outer->addWidget(GBPreview);
  auto* gb = new QVBoxLayout(GBPreview);

  auto* fileRow = new QHBoxLayout;
  BTOpen = SpeedButton(GBPreview, QStringLiteral("BTOpen"), 643);
  LBFile = new QLabel(GBPreview);
  LBFile->setObjectName(QStringLiteral("LBFile"));
  fileRow->addWidget(BTOpen);
  fileRow->addWidget(LBFile, 1);
  gb->addLayout(fileRow);

  PNTable = new QWidget(GBPreview);
  auto* table = new QVBoxLayout(PNTable);
  table->setContentsMargins(0, 0, 0, 0);
  auto* listRow = new QHBoxLayout;
  LBCombo = new QLabel(PNTable);
  TableList = new QComboBox(PNTable);
  TableList->setObjectName(QStringLiteral("TableList"));
  TableList->setMinimumWidth(200);
  BTFormatOptions = new QPushButton(PNTable);
  BTFormatOptions->setFixedSize(150, 23);
  listRow->addWidget(LBCombo);
  listRow->addWidget(TableList, 1);
  listRow->addSpacing(10);
  listRow->addWidget(BTFormatOptions);
  table->addLayout(listRow);

  PNTableOptions = new QWidget(PNTable);
  PNTableOptions->setFixedHeight(25);
  auto* opt = new QHBoxLayout(PNTableOptions);
  opt->setContentsMargins(2, 0, 0, 0);
  CBHeader = new QCheckBox(PNTableOptions);
  CBHeader->setChecked(true);
  CBHeader->setFixedWidth(250);
  LBDateFormat = new QLabel(PNTableOptions);
  EDDateFormat = new QLineEdit(PNTableOptions);
  EDDateFormat->setFixedWidth(90);
  EDDateFormat->setText(FDateFormat);
  opt->addWidget(CBHeader);
  opt->addSpacing(15);
  opt->addWidget(LBDateFormat);
  opt->addSpacing(10);
  opt->addWidget(EDDateFormat);
  opt->addStretch();
  table->addWidget(PNTableOptions);

  auto* gridRow = new QHBoxLayout;
  PNGrid = new QWidget(PNTable);
  PNGrid->setObjectName(QStringLiteral("PNGrid"));
  auto* gridLayout = new QVBoxLayout(PNGrid);
  gridLayout->setContentsMargins(0, 0, 0, 0);
  LBInfo = new QLabel(PNGrid);
  LBInfo->hide();
  gridLayout->addWidget(LBInfo, 0, Qt::AlignTop | Qt::AlignLeft);
  PNGridButtons = new QWidget(PNTable);
  PNGridButtons->setFixedWidth(34);
  auto* buttons = new QVBoxLayout(PNGridButtons);
  buttons->setContentsMargins(0, 0, 0, 0);
  BTAll = SpeedButton(PNGridButtons, QStringLiteral("BTAll"), 24);
  BTDelete = SpeedButton(PNGridButtons, QStringLiteral("BTDelete"), 93);
  buttons->addWidget(BTAll);
  buttons->addWidget(BTDelete);
  buttons->addStretch();
  gridRow->addWidget(PNGrid, 1);
  gridRow->addWidget(PNGridButtons);
  table->addLayout(gridRow, 1);
  gb->addWidget(PNTable, 1);

  GBPreview->setTitle(ResStr(QX_DataSource));
  BTFormatOptions->setText(ResStr(QX_FormatOptions) + QStringLiteral("..."));
  CBHeader->setText(ResStr(QX_FirstRowNames));
  LBDateFormat->setText(ResStrColon(QX_DateFormatCaption));
  LBInfo->setText(ResStr(QX_TableWithoutRecords));
  BTAll->setToolTip(ResStr(QX_SelectAllRows));
  BTDelete->setToolTip(ResStr(QX_DeleteRows));
  BTFormatOptions->setEnabled(false);
  BTAll->setEnabled(false);
  BTDelete->setEnabled(false);
  SetAllowDelete(false);

  QuarloConnect(BTOpen, &QToolButton::clicked, this, [this] { OpenFile(); });
  QuarloConnect(BTAll, &QToolButton::clicked, this, [this] { SelectAllRows(); });
  QuarloConnect(BTDelete, &QToolButton::clicked, this, [this] { DeleteSelectedRows(); });
  QuarloConnect(TableList, &QComboBox::activated, this, [this] {
    if (!InSetup) RefreshPreview();
  });
  QuarloConnect(CBHeader, &QCheckBox::clicked, this, [this] { CBHeaderClick(); });
  QuarloConnect(BTFormatOptions, &QPushButton::clicked, this, [this] { BTFormatOptionsClick(); });
  QuarloConnect(EDDateFormat, &QLineEdit::textChanged, this, [this] {
    if (OnDateFormatChange)
      OnDateFormatChange();
    else
      FDateFormat = EDDateFormat->text();
  });
  FImportHelper->OnFinishOpen = [this] { HelperFinishOpen(); };
  UpdateFileView();
}

TQuarloImportFilePreview::~TQuarloImportFilePreview() {
  FreeGrid();
  FImportHelper.reset();
}

bool TQuarloImportFilePreview::FirstLineHeader() const { return FImportHelper->FirstLineHeader(); }

void TQuarloImportFilePreview::SetFirstLineHeader(bool AValue) { FImportHelper->SetFirstLineHeader(AValue); }

QString TQuarloImportFilePreview::DateFormat() const {
  switch (FImportHelper->SelectedFileType()) {
    case gift_xls:
    case gift_txt:
    case gift_xls2007:
      return FDateFormat;
    default:
      return QString();
  }
}

void TQuarloImportFilePreview::SetAllowDelete(bool AValue) {
  FAllowDelete = AValue;
  BTAll->setVisible(!AValue);
  BTDelete->setVisible(AValue);
}

void TQuarloImportFilePreview::SetFormatOptionsVisible(bool AValue) {
  FFormatOptionsVisible = AValue;
  BTFormatOptions->setVisible(AValue);
}

void TQuarloImportFilePreview::FreeGrid() {
  delete TableGrid;
  TableGrid = nullptr;
  BTAll->setEnabled(false);
  BTDelete->setEnabled(false);
  BTFormatOptions->setEnabled(false);
}

void TQuarloImportFilePreview::ResetAll() {
  FreeGrid();
  TableList->clear();
  LBInfo->hide();
}

void TQuarloImportFilePreview::FillTableList() {
  const bool setup = InSetup;
  InSetup = true;
  TableList->clear();
  const TStringList& names = FImportHelper->TableNames();
  for (int i = 0; i < names.Count(); ++i) TableList->addItem(names[i]);
  TableList->setCurrentIndex(-1);
  InSetup = setup;
}

void TQuarloImportFilePreview::OpenFile() {
  // The program's open dialog: the folder of the last file chosen under the key is offered.
  QString file;
  if (!OpenFileDialog(FImportHelper->FileFilter(), file, QuarloRegKey) || file.isEmpty()) return;
  SetImportFile(file);
}

QString TQuarloImportFilePreview::ImportFile() const { return FImportHelper->SelectedFile(); }

void TQuarloImportFilePreview::SetImportFile(const QString& AName) {
  ResetAll();
  try {
    FImportHelper->SetSelectedFile(AName);
    FillTableList();
  } catch (...) {
    UpdateFileView();
    throw;
  }
  UpdateFileView();
}

QString TQuarloImportFilePreview::ImportTable() const { return FImportHelper->SelectedTable(); }

void TQuarloImportFilePreview::SetImportTable(const QString& AName) {
  const int index = TableList->findText(AName);
  {
    const bool setup = InSetup;
    InSetup = true;
    TableList->setCurrentIndex(index);
    InSetup = setup;
  }
  if (index >= 0) RefreshPreview();
}

void TQuarloImportFilePreview::FillSourceFields() {
  if (!LBoxSourceFields) return;
  LBoxSourceFields->clear();
  QStringList names;
  FImportHelper->GetSourceFieldNames(names);
  LBoxSourceFields->addItems(names);
}

void TQuarloImportFilePreview::RefreshPreview() {
  FreeGrid();
  try {
    FImportHelper->SetSelectedTable(TableList->currentIndex() >= 0 ? TableList->currentText() : QString());
    FillSourceFields();
    ApplyDataSourceFormat();
    ShowTableData();
  } catch (...) {
    UpdateFileView();
    throw;
  }
  UpdateFileView();
}

void TQuarloImportFilePreview::ApplyDataSourceFormat() {
  if (!FImportHelper->HasImportData() || !OnGetOptionsClass) return;
  TGClass_GMesImportDataSource* source = OnGetOptionsClass();
  if (!source) return;
  FImportHelper->RestoreOriginalData();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    switch (source->ImportFormat()) {
      case gmipfo_ldm:
        FImportHelper->TransformDataSourceLDM(*source->OptionsLDM());
        break;
      case gmipfo_octoware:
        FImportHelper->TransformDataSourceOctoware();
        break;
      case gmipfo_sdm:
        break;
    }
  } catch (...) {
    QApplication::restoreOverrideCursor();
    throw;
  }
  QApplication::restoreOverrideCursor();
}

void TQuarloImportFilePreview::ShowTableData() {
  if (!FImportHelper->HasImportData()) {
    LBInfo->setVisible(TableList->currentIndex() >= 0);
    return;
  }
  LBInfo->hide();
  TableGrid = new TQuarloCxGrid(PNGrid);
  TableGrid->setObjectName(QStringLiteral("TableGrid"));
  PNGrid->layout()->addWidget(TableGrid);
  TableGrid->WithoutCustomization();
  TQuarloCxTableView* view = TableGrid->QuarloRootLevelView();
  view->SetGroupByBoxVisible(false);
  view->Initialize(FImportHelper->ImportData(), false);
  view->SetHeaderUnits(true);
  view->SetMultiSelect(true);
  view->SetAllowDeleting(FAllowDelete);
  view->HandleExtMesValComments = true;
  view->InitializeColWidths();
  TableGrid->GGrid_OnCellDrawOptions = [](TQuarloCxTableView*, TGClass_Record*, TGClass_FieldDef*, int, bool, QColor&,
                                          QColor& AText, QString&, QFont&) { AText = Qt::black; };
  // Rows deleted by the grid's own delete action (its key or the delete button) are told to
  // the owner, so that what it took from the rows follows.
  TableGrid->GGrid_OnAfterDeleteRecord = [this](TQuarloCxTableView*, TGClass_Table* ATable) {
    if (OnAfterDeleteRecords) OnAfterDeleteRecords(ATable);
  };
  if (SelectAllRecords) SelectAllRows();
  BTAll->setEnabled(true);
  BTDelete->setEnabled(true);
  BTFormatOptions->setEnabled(true);
}

void TQuarloImportFilePreview::UpdateFileView() {
  const QString file = FImportHelper->SelectedFile();
  LBFile->setText(file.isEmpty() ? QStringLiteral("<") + ResStr(QX_ChooseImportFile) + QStringLiteral(">") : file);
  PNTable->show();
  LBCombo->setText(FImportHelper->TableListLabel());
  switch (FImportHelper->SelectedFileType()) {
    case gift_xls:
    case gift_txt:
    case gift_xls2007:
    case gift_shp:
      PNTableOptions->show();
      break;
    default:
      PNTableOptions->hide();
  }
  GBPreview->update();
  if (OnChange) OnChange();
}

void TQuarloImportFilePreview::SelectAllRows() {
  if (TableGrid) TableGrid->QuarloRootLevelView()->MainView()->selectAll();
}

void TQuarloImportFilePreview::DeleteSelectedRows() {
  if (FAllowDelete && TableGrid) TableGrid->DeleteRecord();
}

bool TQuarloImportFilePreview::EmptySelection() {
  if (!TableGrid) return true;
  QList<TGClass_Record*> selected;
  if (TableGrid->QuarloRootLevelView()->GetSelectedRecords(selected) > 0) return false;
  ShowMessageRes(QX_NoImportRowsSelected, QX_ImportGenDataCaption, mtInformation);
  return true;
}

void TQuarloImportFilePreview::CBHeaderClick() {
  if (InSetup) return;
  FreeGrid();
  FImportHelper->SetFirstLineHeader(CBHeader->isChecked());
  FillSourceFields();
  ApplyDataSourceFormat();
  ShowTableData();
  if (OnChange) OnChange();
}

void TQuarloImportFilePreview::BTFormatOptionsClick() {
  if (InSetup || !TableGrid || !FImportHelper->HasImportData() || !OnGetOptionsClass) return;
  TGClass_GMesImportDataSource* source = OnGetOptionsClass();
  if (!source) return;
  if (!ShowDataSourceOptionsDialog(*source, FImportHelper->OriginalStructure(), FImportHelper->SelectedFileType()))
    return;
  FreeGrid();
  try {
    ApplyDataSourceFormat();
    ShowTableData();
  } catch (...) {
    UpdateFileView();
    throw;
  }
  UpdateFileView();
}

void TQuarloImportFilePreview::HelperFinishOpen() {
  FillTableList();
  UpdateFileView();
  if (OnFinishExcelOpen) OnFinishExcelOpen();
}
