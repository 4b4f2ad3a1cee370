/*
 * Shows and edits a field's database unit, its number format and the display units offered beside
 * it, with the display unit used by each listed unit system. The display units are edited in a
 * grid over an in-memory table, a working copy that WriteViewsBack carries into the bound
 * TGClass_ParameterViews by row number. Changes to the set of units then rebuild the tables and
 * grids from those objects, so edits must be written back before a rebuild. The view table has to
 * be built before the unit system grid, whose choices are read from it. The outer frame holds the
 * database unit, embeds the display unit frame and clears or hides it when the unit no longer
 * fits.
 */
#include "gui/exchange/FRM_ParameterViews.h"

#include <algorithm>

#include <QHeaderView>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/FormatSettings.h"
#include "base/Quarlo.Dialogs.h"
#include "base/StringList.h"
#include "base/SysFormat.h"
#include "dictionaries/TG_DictionaryRegistration.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "dictionaries/TG_ParameterViews.h"
#include "gui/exchange/DLG_SelectUnit.h"
#include "gui/exchange/FRM_CalcFormula.h"
#include "gui/grid/QuarloCxGrid.h"
#include "objects/TG_UnitSystems.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"
#include "tables/TG_Table.h"
#include "tables/TG_TableStructure.h"
#include "ui/Quarlo.FrameControls.h"

namespace {
// The display units' panel: at least this wide, wider when its columns' captions need it.
constexpr int kViewPanelWidth = 230;
constexpr quint16 QX_Views = 8354, QX_Systems = 8639, QX_DisplayUnit = 8369, QX_Decimals = 7086,
                  QX_DefaultValue = 7786, QX_UnitSystem = 8621, QX_Unit = 7182, QX_DatabaseUnitText = 8628,
                  QX_NotReal = 6064, QX_ErrorCaption = 2787, QX_AllUsed = 8657, QX_MaxDigits = 6005,
                  QX_NotConvertible = 8372, QX_DisplayUnitsDeleted = 8379;
constexpr int kClassMeasurementDataType = 578, kObjectTypeDefinitionsHolder = 1256, kDataSequenceType = 1283;
constexpr int kImageAdd = 154, kImageDelete = 93, kImageValid = 364, kImageInvalid = 420;
// Names of the in-memory dictionaries that fill the drop-downs of the two grids. RebuildDictionary
// replaces the content under the same name, so the fields keep their reference.
const QString kViewDic = QStringLiteral("%IMDUNS");
const QString kSystemDic = QStringLiteral("%IMDUSS");
// Column numbers of the view table; they must follow the order of the AddField calls in
// BuildViewGrid.
constexpr int kVUnit = 0, kDec = 1, kDef = 2;
constexpr int kSystemName = 0, kSystemUnit = 1, kSystemGUID = 2;

// Empty until SetUnitChooser is called; ButtonUnitClick then falls back to SelectUnitSymbol.
// Setting an empty function brings that fallback back.
std::function<QString()>& UnitChooser() {
  static std::function<QString()> chooser;
  return chooser;
}

// Builds a dictionary line of value, tab and caption. A symbol without a long name, or a missing
// unit system, repeats the symbol: "ft" becomes "ft", tab, "ft".
QString UnitEntry(const QString& ASymbol) {
  TGClass_GUnitSystem* system = GlobalUnitSystem();
  const QString name =
      system ? system->GetUnitSymbolLongname(ASymbol, BuildLocalizeUIString, gstr_automatic) : QString();
  return ASymbol + u'\t' + (name.isEmpty() ? ASymbol : name);
}

// The parent must already have its layout, since the grid is appended to it, below the label added
// in the constructor.
TQuarloCxGrid* NewGrid(QWidget* AParent, const QString& AName) {
  auto* grid = TQuarloCxGrid::CreateQuarlo(AParent);
  grid->setObjectName(AName);
  AParent->layout()->addWidget(grid);
  grid->ShowDuplicateDialog = false;
  grid->WithoutCustomization();
  return grid;
}

// Takes the pointer by reference to null the frame's member, so a second call does nothing. An
// open cell edit is posted while the grid still has its views, which can call the change callback;
// the build methods hold the setup flag so that the callback returns at once.
void ReleaseGrid(TQuarloCxGrid*& AGrid) {
  if (!AGrid) return;
  AGrid->PostDataEdit();
  AGrid->ReleaseViews();
  delete AGrid;
  AGrid = nullptr;
}
}  // namespace

// ---------------------------------------------------------------------------------------
// TGFRM_ParameterViews

TGFRM_ParameterViews::TGFRM_ParameterViews(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  AlignClient = true;
  FramePanel = MakeFramePanel(480, 300);
  auto* layout = new QHBoxLayout(FramePanel);
  layout->setContentsMargins(0, 0, 0, 0);
  ViewPanel = new QWidget(FramePanel);
  ViewPanel->setObjectName(QStringLiteral("ViewPanel"));
  auto* viewLayout = new QVBoxLayout(ViewPanel);
  viewLayout->setContentsMargins(4, 4, 0, 4);
  lbl_Views = new TQuarloLabel(ViewPanel);
  lbl_Views->setText(ResStrColon(QX_Views));
  viewLayout->addWidget(lbl_Views);
  ButtonPanel = new QWidget(FramePanel);
  ButtonPanel->setObjectName(QStringLiteral("ButtonPanel"));
  ButtonPanel->setFixedWidth(32);
  auto* buttons = new QVBoxLayout(ButtonPanel);
  buttons->setContentsMargins(2, 24, 2, 4);
  btn_Add = new TQuarloSpeedButton(ButtonPanel);
  btn_Add->SetImageIndex(kImageAdd);
  btn_Add->setFocusPolicy(Qt::StrongFocus);
  btn_Delete = new TQuarloSpeedButton(ButtonPanel);
  btn_Delete->SetImageIndex(kImageDelete);
  btn_Delete->setFocusPolicy(Qt::StrongFocus);
  buttons->addWidget(btn_Add);
  buttons->addWidget(btn_Delete);
  buttons->addStretch(1);
  SystemPanel = new QWidget(FramePanel);
  SystemPanel->setObjectName(QStringLiteral("SystemPanel"));
  auto* systemLayout = new QVBoxLayout(SystemPanel);
  systemLayout->setContentsMargins(4, 4, 4, 4);
  lbl_Systems = new TQuarloLabel(SystemPanel);
  lbl_Systems->setText(ResStrColon(QX_Systems));
  systemLayout->addWidget(lbl_Systems);
  ViewPanel->setFixedWidth(kViewPanelWidth);
  layout->addWidget(ViewPanel);
  layout->addWidget(ButtonPanel);
  layout->addWidget(SystemPanel, 1);
  QuarloConnect(btn_Add, &QToolButton::clicked, this, &TGFRM_ParameterViews::AddDisplayUnit);
  // The focused index may be out of range when no row is focused; DeleteDisplayUnit checks it.
  QuarloConnect(btn_Delete, &QToolButton::clicked, this, [this] {
    if (ViewGrid) DeleteDisplayUnit(ViewGrid->FocusedQuarloRecordIndex());
  });
}

// The open edit is posted outside the setup flag, so it still goes through ViewCellChanged and its
// checks before the rows are written back. The grids go before the tables they show.
TGFRM_ParameterViews::~TGFRM_ParameterViews() {
  if (ViewGrid) ViewGrid->PostDataEdit();
  WriteViewsBack();
  ReleaseGrids();
  FViewTable.reset();
  FSystemTable.reset();
}

void TGFRM_ParameterViews::ReleaseGrids() {
  ReleaseGrid(ViewGrid);
  ReleaseGrid(SystemGrid);
}

TGClass_ParameterViews* TGFRM_ParameterViews::Views() const { return QuarloDynCast<TGClass_ParameterViews>(FPropQuarlo); }

// The bound object is the collection of display units; the field that supplies the database unit
// is its parent.
TGClass_FieldDef* TGFRM_ParameterViews::Field() const {
  return FPropQuarlo ? QuarloDynCast<TGClass_FieldDef>(FPropQuarlo->ParentQuarlo) : nullptr;
}

// The base call comes first because Views and Field read the object it binds. The measurement flag
// must be known before BuildViewGrid, which decides by it whether to show the default value
// column.
void TGFRM_ParameterViews::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  FIsMeasurementParameter = AProperty && AProperty->GetParentClass(kClassMeasurementDataType);
  FFocusedUnit.clear();
  BuildViewGrid();
  BuildUnitSystemGrid();
}

void TGFRM_ParameterViews::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  FHelpPicture = HelpCtrlClassMode;
  BuildViewGrid();
  BuildUnitSystemGrid();
}

void TGFRM_ParameterViews::RebuildDictionary(const QString& ADescriptor, const QStringList& AEntries) {
  TGClass_DictionaryRegistration* reg = DictionaryRegistrationRoot();
  if (!reg) return;
  reg->UnLoadDictionary(ADescriptor);
  reg->CreateInMemDic(ADescriptor, ADescriptor, 0, &AEntries);
}

// Lists the units a row may take: those convertible from the field's unit, without that unit
// itself and without units used by other rows. With database unit m and rows ft and in, focus on
// ft offers ft but neither m nor in. An empty focused unit also adds a blank entry.
QStringList TGFRM_ParameterViews::ChoosableUnits(const QString& AFocusedUnit) const {
  QStringList entries;
  TGClass_FieldDef* field = Field();
  TGClass_GUnitSystem* system = GlobalUnitSystem();
  if (!field || !system) return entries;
  QStringList used;
  if (FViewTable)
    for (int i = 0; i < FViewTable->RecordCount(); ++i) used << FViewTable->GetRecord(i)->GetValue(kVUnit);
  TStringList convertible;
  system->GetConvertibleUnits(convertible, field->Field_Unit(), BuildLocalizeUIString, gstr_automatic);
  for (int i = 0; i < convertible.Count(); ++i) {
    const QString unit = convertible.Strings(i);
    if (unit == field->Field_Unit() || (used.contains(unit) && unit != AFocusedUnit)) continue;
    entries << UnitEntry(unit);
  }
  if (AFocusedUnit.isEmpty()) entries << QString();
  return entries;
}

// The first entry, the database unit text, serves as both value and caption; AssignUnitSystem
// compares with the same text to recognise it. The other entries follow the rows of the view
// table, so that table must be current.
QStringList TGFRM_ParameterViews::AssignableUnits() const {
  QStringList entries{ResStr(QX_DatabaseUnitText) + u'\t' + ResStr(QX_DatabaseUnitText)};
  if (FViewTable)
    for (int i = 0; i < FViewTable->RecordCount(); ++i) entries << UnitEntry(FViewTable->GetRecord(i)->GetValue(kVUnit));
  return entries;
}

// Rows and objects are matched by position. With three views and two rows the last view is freed
// and the first two are overwritten; with more rows than views the missing ones are added and then
// filled. In help mode nothing is written, as the table then holds the sample row and would
// replace real display units.
void TGFRM_ParameterViews::WriteViewsBack() {
  TGClass_ParameterViews* views = Views();
  if (!views || !FViewTable || FHelpPicture) return;
  const int rows = FViewTable->RecordCount();
  while (views->Count() > rows) views->AtFree(views->Count() - 1);
  for (int i = 0; i < rows; ++i) {
    TGClass_ParameterView* view = views->View(i);
    if (!view) view = views->AddView(QString());
    view->CollectionItemFromRecord(FViewTable->GetRecord(i));
  }
}

void TGFRM_ParameterViews::BuildViewGrid() {
  // Must precede ReleaseGrid: a new object may already be bound, and an edit posted from the old
  // grid would otherwise write the old table's rows into it.
  const TFrameSetup setup(FInSetup);
  ReleaseGrid(ViewGrid);
  FViewTable = TGClass_Table::CreateRoot();
  TGClass_FieldDefs* fields = FViewTable->TableStructure()->FieldDefs();
  fields->AddField(QStringLiteral("VUNIT"), QStringLiteral("C"), 15, 0, ResStr(QX_DisplayUnit))->SetField_Dic(kViewDic);
  fields->AddField(QStringLiteral("DEC"), QStringLiteral("N"), 4, 0, ResStr(QX_Decimals));
  fields->AddField(QStringLiteral("DEF"), QStringLiteral("C"), 20, 0, ResStr(QX_DefaultValue));
  if (FHelpPicture) {
    TGClass_Record* r = FViewTable->AppendRecord();
    r->SetValue(kVUnit, QStringLiteral("ft"));
    r->SetValueInt(kDec, 2);
  } else if (TGClass_ParameterViews* views = Views()) {
    for (int i = 0; i < views->Count(); ++i) views->View(i)->CollectionItemToRecord(FViewTable->AppendRecord());
  }
  // No row has focus yet, so the list leaves out the units already in use and has a blank entry;
  // FocusViewRow narrows it to the focused row later.
  if (!FHelpPicture) RebuildDictionary(kViewDic, ChoosableUnits(QString()));
  ViewGrid = NewGrid(ViewPanel, QStringLiteral("ViewGrid"));
  ViewGrid->setEnabled(MesEditSystemEditAllowed());
  ViewGrid->GGrid_OnFieldContentChanged = [this](TQuarloCxTableView*, TGClass_Table*, TGClass_Record* ARecord,
                                                 int AFieldIndex, const TGClass_IDList&, TGClass_IDList&, QString&) {
    // The grid reports a record, while the views are found by position, so the row number is
    // looked up first.
    if (InSetup() || !FViewTable) return;
    for (int i = 0; i < FViewTable->RecordCount(); ++i)
      if (FViewTable->GetRecord(i) == ARecord) ViewCellChanged(i, AFieldIndex);
  };
  TQuarloCxTableView* view = ViewGrid->QuarloRootLevelView();
  view->FieldList().Clear();
  view->FieldList().AddID(kVUnit);
  view->FieldList().AddID(kDec);
  // The column is only hidden for other fields. The table keeps the DEF field in either case, so
  // the column numbers hold and a stored default value takes part in the write-back.
  if (FIsMeasurementParameter) view->FieldList().AddID(kDef);
  view->Initialize(FViewTable.get(), true);
  view->WidenColumnsToCaptions();
  {
    // The panel holds the widened columns whole, beside the row marks, the grid's frame and
    // the room of a vertical scroll bar (many display units).
    auto* table = view->MainView();
    int columns = 0;
    for (int c = 0; c < view->ColumnCount(); ++c) columns += view->ColumnWidth(c);
    const QMargins margins = ViewPanel->layout()->contentsMargins();
    const int needed = columns + table->verticalHeader()->sizeHint().width() + 2 * table->frameWidth() +
                       table->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + margins.left() + margins.right() + 2;
    // Set anew on each build, so the panel can also shrink again: a need of 260 gives 260, a need
    // of 200 gives 230.
    ViewPanel->setFixedWidth(std::max(kViewPanelWidth, needed));
  }
  // Comes after the measuring, so that the sum is taken from the widened columns and not from a
  // stretched last one.
  view->MainView()->horizontalHeader()->setStretchLastSection(true);
  // Each build makes a new view with its own selection model, so the connection belongs here and
  // not in the constructor.
  QuarloConnect(view->MainView()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& ACurrent) {
            if (!InSetup()) FocusViewRow(ACurrent.row());
          });
  ViewGrid->BeginDataEdit();
  ViewGrid->show();
  const bool edit = MesEditSystemEditAllowed();
  btn_Add->setEnabled(edit);
  btn_Delete->setEnabled(edit);
}

// The drop-down list depends on the row, because a row must still offer its own unit while the
// units of other rows are left out. A row outside the table counts as no focus.
void TGFRM_ParameterViews::FocusViewRow(int ARow) {
  FFocusedUnit = FViewTable && ARow >= 0 && ARow < FViewTable->RecordCount()
                     ? FViewTable->GetRecord(ARow)->GetValue(kVUnit)
                     : QString();
  RebuildDictionary(kViewDic, ChoosableUnits(FFocusedUnit));
}

// Checks a changed cell and writes the table back when it is accepted. A refused value is
// overwritten from the stored view of the same row, if there is one, and the result is false.
bool TGFRM_ParameterViews::ViewCellChanged(int ARow, int AFieldIndex) {
  TGClass_Record* record = FViewTable ? FViewTable->GetRecord(ARow) : nullptr;
  if (!record) return false;
  TGClass_ParameterView* stored = Views() ? Views()->View(ARow) : nullptr;
  auto refuse = [&] {
    if (stored) stored->CollectionItemToRecord(record);
    return false;
  };
  // A blank default value is allowed and means none was entered; other text must parse as a number
  // under the current format settings.
  if (AFieldIndex == kDef && !record->GetValue(kDef).trimmed().isEmpty()) {
    double value = 0;
    if (!TryStrToFloat(record->GetValue(kDef), value, FormatSettings())) {
      ShowMessageRes(QX_NotReal, QX_ErrorCaption, mtError);
      return refuse();
    }
  }
  if (AFieldIndex == kDec) {
    const int decimals = record->GetValueInt(kDec);
    // The same range as se_Decimals in the field frame: 0 and 15 pass, 16 is put back.
    if (decimals < 0 || decimals > 15) return refuse();
  }
  WriteViewsBack();
  // Only a changed unit alters the choices and the assignments in the right-hand grid; decimals
  // and default value leave it as it is.
  if (AFieldIndex == kVUnit) {
    RebuildDictionary(kSystemDic, AssignableUnits());
    BuildUnitSystemGrid();
  }
  return true;
}

// Reads the view table for its choices and the bound views for the assignments, so both must agree
// when it runs. Callers therefore write back or rebuild the view grid first.
void TGFRM_ParameterViews::BuildUnitSystemGrid() {
  const TFrameSetup setup(FInSetup);
  ReleaseGrid(SystemGrid);
  FSystemTable = TGClass_Table::CreateRoot();
  RebuildDictionary(kSystemDic, AssignableUnits());
  TGClass_FieldDefs* fields = FSystemTable->TableStructure()->FieldDefs();
  TGClass_FieldDef* name = fields->AddField(QStringLiteral("unitsystemname"), QStringLiteral("C"), 200, 0, ResStr(QX_UnitSystem));
  name->SetIsReadOnly(true);
  fields->AddField(QStringLiteral("unitsymbol"), QStringLiteral("C"), 200, 0, ResStr(QX_Unit))->SetField_Dic(kSystemDic);
  // The rows stand for the existing unit systems, so the user may change a unit but not add a row.
  FSystemTable->TableStructure()->Description()->SetAllowInsertRecord(false);
  if (TGClass_UnitSystemsHolder* holder = GlobalUnitSystemsHolder(); holder && holder->UnitSystems()) {
    TGClass_UnitSystems* systems = holder->UnitSystems();
    // The system at index 0 gets no row, so table row 0 shows system 1, row 1 shows system 2 and
    // so on.
    for (int i = 1; i < systems->UnitSystemCount(); ++i) {
      TGClass_UnitSystem* s = systems->UnitSystemAt(i);
      TGClass_Record* r = FSystemTable->AppendRecord();
      r->SetValue(kSystemName, s->CurrentName());
      if (FHelpPicture)
        r->SetValue(kSystemUnit, s->GUID() == QLatin1String(MesEditHelpUnitSystemGUID) ? QStringLiteral("ft") : QString());
      else
        r->SetValue(kSystemUnit, Views() ? Views()->GetUnitSymbolByUnitSystemGUID(s->GUID()) : ResStr(QX_DatabaseUnitText));
      r->SetValue(kSystemGUID, s->GUID());
    }
  }
  SystemGrid = NewGrid(SystemPanel, QStringLiteral("SystemGrid"));
  SystemGrid->setEnabled(MesEditSystemEditAllowed());
  SystemGrid->GGrid_OnFieldContentChanged = [this](TQuarloCxTableView*, TGClass_Table*, TGClass_Record* ARecord,
                                                   int AFieldIndex, const TGClass_IDList&, TGClass_IDList&, QString&) {
    if (InSetup() || AFieldIndex != kSystemUnit || !FSystemTable) return;
    for (int i = 0; i < FSystemTable->RecordCount(); ++i)
      if (FSystemTable->GetRecord(i) == ARecord) AssignUnitSystem(i, ARecord->GetValue(kSystemUnit));
  };
  TQuarloCxTableView* view = SystemGrid->QuarloRootLevelView();
  view->FieldList().Clear();
  view->FieldList().AddID(kSystemName);
  view->FieldList().AddID(kSystemUnit);
  view->Initialize(FSystemTable.get(), true);
  view->WidenColumnsToCaptions();
  view->MainView()->horizontalHeader()->setStretchLastSection(true);
  SystemGrid->BeginDataEdit();
  SystemGrid->show();
}

void TGFRM_ParameterViews::AssignUnitSystem(int ARow, const QString& AUnit) {
  TGClass_ParameterViews* views = Views();
  TGClass_Record* record = FSystemTable ? FSystemTable->GetRecord(ARow) : nullptr;
  if (!views || !record) return;
  // Brings pending table values into the views first, since BuildViewGrid below discards the table
  // and reads the views again.
  WriteViewsBack();
  const QString guid = record->GetValue(kSystemGUID);
  // The database unit means having no assignment, so the entry is removed instead of storing a
  // symbol.
  if (AUnit == ResStr(QX_DatabaseUnitText)) views->DeleteUnitSystem(guid);
  else views->SetUnitSystem(AUnit, guid);
  BuildViewGrid();
  BuildUnitSystemGrid();
}

// Adds the first unit of the field's group that is still free and rebuilds both grids. The right
// to edit is tested here as well as on the button, since the method is public to other callers of
// the frame.
void TGFRM_ParameterViews::AddDisplayUnit() {
  TGClass_FieldDef* field = Field();
  TGClass_ParameterViews* views = Views();
  if (!field || !views || !MesEditSystemEditAllowed()) return;
  WriteViewsBack();
  const QString unit = field->GetFirstFreeUnitSymbol();
  // No free symbol is left; the message names the unit group, or leaves the name blank without a
  // global unit system.
  if (unit.isEmpty()) {
    const QString group = GlobalUnitSystem() ? GlobalUnitSystem()->GetUnitsGroupName(field->Field_Unit()) : QString();
    ShowMessageResFmt(QX_AllUsed, {group}, QX_ErrorCaption, mtError);
    return;
  }
  views->AddView(unit);
  BuildViewGrid();
  BuildUnitSystemGrid();
}

void TGFRM_ParameterViews::DeleteDisplayUnit(int ARow) {
  if (!FViewTable || ARow < 0 || ARow >= FViewTable->RecordCount() || !MesEditSystemEditAllowed()) return;
  // Only the table row is removed here; WriteViewsBack then shortens the collection to match, and
  // the grids are rebuilt from it.
  FViewTable->DeleteRecord(ARow);
  WriteViewsBack();
  BuildViewGrid();
  BuildUnitSystemGrid();
}

// Empties the table, so that the write-back frees the stored display units too. The field frame
// calls this when the new database unit cannot be converted to them.
void TGFRM_ParameterViews::DeleteParameterRecords() {
  if (FViewTable) FViewTable->ClearRecords();
  WriteViewsBack();
  BuildViewGrid();
  BuildUnitSystemGrid();
}

// The button panel is fixed at 32, so a width of 300 gives 330. The next BuildViewGrid sets the
// panel's width again.
void TGFRM_ParameterViews::SetUnitsGridRight(int AWidth) { ViewPanel->setFixedWidth(AWidth + ButtonPanel->width() - 2); }

// ---------------------------------------------------------------------------------------
// TGFRM_FieldDef_FieldUnit

void TGFRM_FieldDef_FieldUnit::SetUnitChooser(std::function<QString()> AChooser) { UnitChooser() = std::move(AChooser); }

TGFRM_FieldDef_FieldUnit::TGFRM_FieldDef_FieldUnit(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(560, 400);
  QWidget* p = FramePanel;
  lbl_Unit = FrameLabel(p, QStringLiteral("lbl_Unit"), ResStrColon(QX_DatabaseUnitText), 8, 12);
  // Placed from the label's measured width, so a longer translated caption moves the edit and the
  // controls after it to the right.
  tbx_Unit = FrameControl<TQuarloEdit>(p, QStringLiteral("tbx_Unit"), lbl_Unit->x() + lbl_Unit->width() + 10, 8, 200, 22);
  tbx_Unit->setMaxLength(40);
  btn_Unit = FrameControl<QToolButton>(p, QStringLiteral("btn_Unit"), tbx_Unit->x() + tbx_Unit->width() + 2, 8, 22, 22);
  btn_Unit->setText(QStringLiteral("…"));
  btn_Unit->setFocusPolicy(Qt::StrongFocus);
  img_Unit = FrameLabel(p, QStringLiteral("img_Unit"), QString(), btn_Unit->x() + 26, 10);
  img_Unit->resize(18, 18);
  img_Unit->setProperty("ImageIndex", -1);
  lbl_MaxDigits = FrameLabel(p, QStringLiteral("lbl_MaxDigits"), ResStrColon(QX_MaxDigits), 8, 40);
  const int spinLeft = lbl_MaxDigits->x() + lbl_MaxDigits->width() + 10;
  lbl_Decimals = FrameLabel(p, QStringLiteral("lbl_Decimals"), ResStrColon(QX_Decimals), 8, 68);
  se_MaxDigits = FrameControl<QSpinBox>(p, QStringLiteral("se_MaxDigits"), spinLeft, 36, 60, 22);
  se_MaxDigits->setRange(0, 20);
  se_Decimals = FrameControl<QSpinBox>(p, QStringLiteral("se_Decimals"), spinLeft, 64, 60, 22);
  se_Decimals->setRange(0, 15);
  ParameterViewsFrame = TQ3PropertyFrame::CreateSubFrame<TGFRM_ParameterViews>(p, QStringLiteral("ParameterViewsFrame"), 0, 96);
  ParameterViewsFrame->setGeometry(0, 96, 560, 300);
  // textEdited fires on typing but not on setText. The unit is stored before the display units are
  // tested against it, and ValidateUnit runs last so that it sees the remaining ones.
  QuarloConnect(tbx_Unit, &QLineEdit::textEdited, this, [this] {
    TGClass_FieldDef* f = Field();
    if (InSetup() || !f) return;
    f->SetField_Unit(tbx_Unit->text().trimmed());
    if (f->ParameterViews() && !f->ParameterViews()->IsConvertable(f->Field_Unit()))
      ParameterViewsFrame->DeleteParameterRecords();
    ValidateUnit();
  });
  QuarloConnect(btn_Unit, &QToolButton::clicked, this, &TGFRM_FieldDef_FieldUnit::ButtonUnitClick);
  // valueChanged also fires on setValue, so the setup flag keeps SetupEdits and the help sample
  // from writing into the field.
  QuarloConnect(se_Decimals, &QSpinBox::valueChanged, this, [this](int AValue) {
    if (!InSetup() && Field()) Field()->SetField_FmtDecimals(AValue);
  });
  QuarloConnect(se_MaxDigits, &QSpinBox::valueChanged, this, [this](int AValue) {
    if (!InSetup() && Field()) Field()->SetField_FmtMaxDigits(AValue);
  });
}

TGClass_FieldDef* TGFRM_FieldDef_FieldUnit::Field() const { return QuarloDynCast<TGClass_FieldDef>(FPropQuarlo); }

void TGFRM_FieldDef_FieldUnit::SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) {
  TQ3PropertyFrame::SetPropertyClassObject(AProperty, AParentFrameHandler);
  TGClass_FieldDef* f = Field();
  // A field without a display unit collection gets one here, because the sub frame needs an object
  // to add units to.
  if (f && !f->ParameterViews()) f->InitQuarloClass(TGClass_ParameterViews::StaticClass(), 20);
  ParameterViewsFrame->SetPropertyClassObject(f ? f->ParameterViews() : nullptr, AParentFrameHandler);
}

void TGFRM_FieldDef_FieldUnit::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_FieldDef* f = Field();
  if (f) {
    // The flag covers only the filling of these edits; the sub frame and ValidateUnit run after
    // the block has ended.
    const TFrameSetup setup(FInSetup);
    tbx_Unit->setText(f->Field_Unit());
    se_Decimals->setValue(f->Field_FmtDecimals());
    se_MaxDigits->setValue(f->Field_FmtMaxDigits());
  }
  ParameterViewsFrame->SetupEdits();
  bool enabled = false;
  // The edits are enabled only when system editing is allowed and the field lies below one of
  // these two parent classes. Without a field they are disabled.
  if (f && MesEditSystemEditAllowed())
    enabled = f->GetParentClass(kObjectTypeDefinitionsHolder) || f->GetParentClass(kDataSequenceType);
  for (QWidget* w : std::initializer_list<QWidget*>{tbx_Unit, btn_Unit, se_Decimals, se_MaxDigits}) w->setEnabled(enabled);
  ValidateUnit();
}

// Sets icon, tooltip and the visibility of the display units from the edit's text. A field that is
// not a double gets no icon and no display units; a double with an unknown unit gets the invalid
// icon and hides them too.
void TGFRM_FieldDef_FieldUnit::ValidateUnit() {
  TGClass_FieldDef* f = Field();
  int image = -1;
  QString hint;
  if (FHelpPicture) {
    image = kImageValid;
  } else if (f && f->IsDouble()) {
    const QString unit = tbx_Unit->text().trimmed();
    TGClass_GUnitSystem* system = GlobalUnitSystem();
    const bool known = system && system->UnitExist(unit);
    image = known ? kImageValid : kImageInvalid;
    if (!known) hint = ResStr(QX_NotConvertible);
    ParameterViewsFrame->setVisible(known);
    TGClass_ParameterViews* views = f->ParameterViews();
    // Catches a known unit that does not fit the stored display units, so it overrides the valid
    // icon set above.
    if (views && views->Count() > 0 && !views->IsConvertable(unit)) {
      TStringList symbols;
      views->GetSymbolList(symbols);
      image = kImageInvalid;
      // The list's text has one symbol per line; trimming first removes the last line break, so ft
      // and in read "ft, in" without a trailing comma.
      hint = ResStr(QX_DisplayUnitsDeleted).replace(QStringLiteral("%s"), symbols.Text().trimmed().replace(QStringLiteral("\r\n"), QStringLiteral(", ")));
    }
  } else {
    ParameterViewsFrame->setVisible(false);
  }
  img_Unit->setProperty("ImageIndex", image);
  img_Unit->setToolTip(hint);
  tbx_Unit->setToolTip(hint);
}

void TGFRM_FieldDef_FieldUnit::ButtonUnitClick() {
  TGClass_FieldDef* f = Field();
  if (!f || !f->IsDouble() || !tbx_Unit->isEnabled()) return;
  const QString unit = UnitChooser() ? UnitChooser()() : SelectUnitSymbol(QString());
  // An empty symbol means nothing was chosen, and the present unit stays.
  if (unit.isEmpty()) return;
  tbx_Unit->setText(unit);
  // setText does not raise this signal, so it is emitted by hand; the chosen unit then takes the
  // same path as a typed one: stored, tested against the display units and validated.
  emit tbx_Unit->textEdited(unit);
}

void TGFRM_FieldDef_FieldUnit::SetHelpCtrlClassMode(bool HelpCtrlClassMode) {
  TQ3PropertyFrame::SetHelpCtrlClassMode(HelpCtrlClassMode);
  // Must be set before ValidateUnit, which then shows the valid icon without needing a field.
  // Leaving help mode clears the flag but keeps the sample values until SetupEdits fills the edits
  // again.
  FHelpPicture = HelpCtrlClassMode;
  ParameterViewsFrame->SetHelpCtrlClassMode(HelpCtrlClassMode);
  if (!HelpCtrlClassMode) return;
  const TFrameSetup setup(FInSetup);
  tbx_Unit->setText(QStringLiteral("m"));
  se_Decimals->setValue(2);
  se_MaxDigits->setValue(4);
  ValidateUnit();
}

// The frame is registered under TGFrame_FieldDefUnits, while Field casts the bound object to
// TGClass_FieldDef.
void RegisterFieldUnitFrame(TQuarloFrameClasses& Registry) {
  Registry.Register<TGFRM_FieldDef_FieldUnit>(TGFrame_FieldDefUnits::StaticClass());
}
