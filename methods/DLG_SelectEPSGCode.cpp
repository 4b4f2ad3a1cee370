/*
 * Turns a choice among the catalogue's and the user's coordinate systems into an EPSG code.
 * FSystems is the shared base: the list items, the box items and FAllSystems hold indexes into it,
 * so a new filling rebuilds them together. SelectEPSGCode hands in the stored code and mode, then
 * FormShow fills the lists and selects that code. While the dialog runs, FEPSGCode keeps its
 * starting value until OK takes the selection over; the settings are written after the modal run.
 */
#include "methods/DLG_SelectEPSGCode.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "base/EXT_INIT.h"
#include "base/Quarlo.Dialogs.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/QuarloModalRun.h"

const QString EPSGDialogSettingsKey = QStringLiteral("ChildWindows\\GoogleMaps");

namespace {
constexpr int kSystemRole = Qt::UserRole + 1;  // the index of the item's system in FSystems
constexpr quint16 QX_UserSystemsSkipped = 20630;

// Searches by the stored index because a box holds one kind only, so its rows differ from the
// indexes in FSystems. With a geographic, a projected and again a geographic system at 0, 1 and 2,
// system 2 is row 1 of Cbx_GeoCS. Without a match the box keeps its selection.
void SelectComboIndexOfSystem(QComboBox* ABox, int ASystem) {
  for (int i = 0; i < ABox->count(); ++i)
    if (ABox->itemData(i, kSystemRole).toInt() == ASystem) {
      ABox->setCurrentIndex(i);
      return;
    }
}
}  // namespace

TDlgSelectEPSGCode::TDlgSelectEPSGCode(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("TDlgSelectEPSGCode"));
  auto* top = new QVBoxLayout(this);
  LB_Information = new QLabel(this);
  LB_Information->setWordWrap(true);
  top->addWidget(LB_Information);
  auto* modes = new QHBoxLayout;
  RBtn_EasyMode = new QRadioButton(this);
  RBtn_DetailMode = new QRadioButton(this);
  modes->addWidget(RBtn_EasyMode);
  modes->addWidget(RBtn_DetailMode);
  modes->addStretch(1);
  top->addLayout(modes);
  // Mode and kind have a group each, so choosing a kind never unchecks the mode.
  auto* modeGroup = new QButtonGroup(this);
  modeGroup->addButton(RBtn_EasyMode);
  modeGroup->addButton(RBtn_DetailMode);

  Panel_EasyMode = new QWidget(this);
  auto* easy = new QVBoxLayout(Panel_EasyMode);
  easy->setContentsMargins(0, 0, 0, 0);
  auto* search = new QHBoxLayout;
  LB_Search = new QLabel(Panel_EasyMode);
  Edit_Search = new QLineEdit(Panel_EasyMode);
  Edit_Search->setObjectName(QStringLiteral("Edit_Search"));
  search->addWidget(LB_Search);
  search->addWidget(Edit_Search, 1);
  easy->addLayout(search);
  ListView_AllSystems = new QListWidget(Panel_EasyMode);
  ListView_AllSystems->setObjectName(QStringLiteral("ListView_AllSystems"));
  ListView_AllSystems->setSelectionMode(QAbstractItemView::SingleSelection);
  ListView_AllSystems->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView_AllSystems->setUniformItemSizes(true);
  easy->addWidget(ListView_AllSystems, 1);
  top->addWidget(Panel_EasyMode, 1);

  Panel_DetailMode = new QWidget(this);
  auto* detail = new QGridLayout(Panel_DetailMode);
  detail->setContentsMargins(0, 0, 0, 0);
  RBtn_GeoCS = new QRadioButton(Panel_DetailMode);
  Cbx_GeoCS = new QComboBox(Panel_DetailMode);
  RBtn_ProjCS = new QRadioButton(Panel_DetailMode);
  Cbx_ProjCS = new QComboBox(Panel_DetailMode);
  RBtn_UserCS = new QRadioButton(Panel_DetailMode);
  Cbx_UserCS = new QComboBox(Panel_DetailMode);
  RBtn_UnknownCS = new QRadioButton(Panel_DetailMode);
  auto* kindGroup = new QButtonGroup(this);
  int row = 0;
  for (auto [button, box] : {std::pair{RBtn_GeoCS, Cbx_GeoCS}, std::pair{RBtn_ProjCS, Cbx_ProjCS},
                             std::pair{RBtn_UserCS, Cbx_UserCS}}) {
    box->setMinimumWidth(320);
    box->setMaxVisibleItems(20);
    detail->addWidget(button, row, 0);
    detail->addWidget(box, row, 1);
    kindGroup->addButton(button);
    ++row;
  }
  // After the three pairs row is 3: this button spans both columns there, and the stretch on the
  // empty row 4 keeps the rows at the top.
  detail->addWidget(RBtn_UnknownCS, row, 0, 1, 2);
  kindGroup->addButton(RBtn_UnknownCS);
  detail->setRowStretch(row + 1, 1);
  top->addWidget(Panel_DetailMode, 1);

  Check_DoNotShowAgain = new QCheckBox(this);
  top->addWidget(Check_DoNotShowAgain);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  ButtonOK = new QPushButton(this);
  ButtonOK->setDefault(true);
  ButtonCancel = new QPushButton(this);
  buttons->addWidget(ButtonOK);
  buttons->addWidget(ButtonCancel);
  top->addLayout(buttons);
  setMinimumSize(480, 420);
  resize(520, 460);

  QuarloConnect(RBtn_EasyMode, &QRadioButton::clicked, this, [this] { UpdateModePanels(); });
  QuarloConnect(RBtn_DetailMode, &QRadioButton::clicked, this, [this] { UpdateModePanels(); });
  // The clicked signal comes from the user's click, not from setChecked. Code that checks a button
  // itself, as SetSystemKind does, therefore has to call the update methods too.
  for (QRadioButton* b : {RBtn_GeoCS, RBtn_ProjCS, RBtn_UserCS, RBtn_UnknownCS})
    QuarloConnect(b, &QRadioButton::clicked, this, [this] {
      UpdateSystemLists();
      UpdateOKButton();
    });
  for (QComboBox* b : {Cbx_GeoCS, Cbx_ProjCS, Cbx_UserCS})
    QuarloConnect(b, &QComboBox::activated, this, [this] { UpdateOKButton(); });
  QuarloConnect(Edit_Search, &QLineEdit::textEdited, this, [this] { Edit_SearchChange(); });
  Edit_Search->installEventFilter(this);
  QuarloConnect(ListView_AllSystems, &QListWidget::itemSelectionChanged, this, [this] { UpdateOKButton(); });
  QuarloConnect(ListView_AllSystems, &QListWidget::itemDoubleClicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Comes last because it writes into the labels and buttons created above.
  InitLanguageCaptions();
}

TDlgSelectEPSGCode::~TDlgSelectEPSGCode() = default;

void TDlgSelectEPSGCode::InitLanguageCaptions() {
  setWindowTitle(ResStr(8183) + QStringLiteral("..."));
  LB_Information->setText(ResStr(8184));
  Check_DoNotShowAgain->setText(ResStr(8185));
  ButtonOK->setText(ResStr(1651));
  ButtonCancel->setText(ResStr(1652));
  RBtn_ProjCS->setText(ResStr(8447));
  RBtn_GeoCS->setText(ResStr(8448));
  RBtn_UserCS->setText(ResStr(8444));
  RBtn_UnknownCS->setText(ResStr(8449));
  RBtn_EasyMode->setText(ResStr(8450));
  RBtn_DetailMode->setText(ResStr(8451));
  LB_Search->setText(ResStr(5002) + u':');
}

void TDlgSelectEPSGCode::SetInfoTextResID(quint16 AID) { LB_Information->setText(ResStr(AID)); }

// Gives the dialog defined content without reading the settings: the default code in easy mode.
// The argument plays no part.
void TDlgSelectEPSGCode::SetHelpCtrlClassMode(bool) {
  FEPSGCode = EPSGDialogDefaultCode;
  FEasyMode = true;
  FormShow();
}

// The mode buttons are set first because the later steps read them for the OK button. Filling
// comes before ShowCurrentCode, which looks the code up in FSystems and selects among the filled
// items.
void TDlgSelectEPSGCode::FormShow() {
  RBtn_EasyMode->setChecked(FEasyMode);
  // An exclusive group ignores the unchecking of its checked button. To leave the easy mode it is
  // therefore this call, checking the other button, that makes the switch.
  RBtn_DetailMode->setChecked(!FEasyMode);
  FillCoordinateSystems();
  ShowCurrentCode();
}

void TDlgSelectEPSGCode::StoreSettings() {
  RegWriteBool(EPSGDialogSettingsKey, QString(), QStringLiteral("ShowCSDialog"), !Check_DoNotShowAgain->isChecked());
  RegWriteInteger(EPSGDialogSettingsKey, QString(), QStringLiteral("EPSGCode"), FEPSGCode);
  // Read from the button, since a click on a mode does not change FEasyMode, which still holds the
  // mode the dialog started with.
  RegWriteBool(EPSGDialogSettingsKey, QString(), QStringLiteral("EasyMode"), RBtn_EasyMode->isChecked());
}

// Can run again at any time: the boxes are emptied before FSystems is replaced, because their
// items hold indexes into the old list.
void TDlgSelectEPSGCode::FillCoordinateSystems() {
  ListView_AllSystems->clear();
  for (QComboBox* b : {Cbx_GeoCS, Cbx_ProjCS, Cbx_UserCS}) b->clear();
  FSystems = CoordinateSystemCatalogue();
  const TUserCoordinateSystems user =
      ReadUserCoordinateSystems(FUserFolder.isEmpty() ? CoordinatePRJFolder() : FUserFolder);
  // User systems go behind the catalogue, so the catalogue's indexes stay as they are and
  // IndexOfCode meets a catalogue system first when both have the same code.
  FSystems.append(user.Systems);
  FSkippedFiles = user.Skipped;
  FAllSystems.clear();
  FAllSystems.reserve(FSystems.size());
  for (int i = 0; i < FSystems.size(); ++i) {
    const TCoordinateSystemEntry& e = FSystems[i];
    QComboBox* box = e.Kind == TCoordinateSystemKind::Geographic  ? Cbx_GeoCS
                     : e.Kind == TCoordinateSystemKind::Projected ? Cbx_ProjCS
                                                                  : Cbx_UserCS;
    box->addItem(e.Name);
    box->setItemData(box->count() - 1, i, kSystemRole);
    FAllSystems.append(i);
  }
  for (QComboBox* b : {Cbx_GeoCS, Cbx_ProjCS, Cbx_UserCS})
    if (b->count() > 0) b->setCurrentIndex(0);
  // Sorted by name without regard to case; equal names keep the catalogue's order.
  std::stable_sort(FAllSystems.begin(), FAllSystems.end(), [this](int a, int b) {
    // The indexes are sorted, not FSystems itself, so the indexes already stored in the boxes stay
    // valid. The names "b", "A", "a" at 0, 1, 2 give the order 1, 2, 0.
    return FSystems[a].Name.compare(FSystems[b].Name, Qt::CaseInsensitive) < 0;
  });
  // Builds the visible list with the text now in the search field, so a filter already entered
  // also applies to the new filling.
  Edit_SearchChange();
  // A damaged or too large file is left out and named, once per filling.
  if (!FSkippedFiles.isEmpty())
    ShowMessageResFmt(QX_UserSystemsSkipped, {FSkippedFiles.join(QStringLiteral(", "))}, 3189, mtWarning);
}

// Zero and negative codes stand for no system, so an entry without a positive code cannot be found
// this way. With duplicate codes the first entry wins.
int TDlgSelectEPSGCode::IndexOfCode(qint32 ACode) const {
  if (ACode <= 0) return -1;
  for (int i = 0; i < FSystems.size(); ++i)
    if (FSystems[i].EPSG == ACode) return i;
  return -1;
}

void TDlgSelectEPSGCode::ShowCurrentCode() {
  const int system = IndexOfCode(FEPSGCode);
  // Kind 3 is the button for an unknown system; it stays when the code is in neither the catalogue
  // nor the user systems.
  int kind = 3;
  if (system >= 0) {
    if (FEasyMode)
      for (int i = 0; i < ListView_AllSystems->count(); ++i)
        if (ListView_AllSystems->item(i)->data(kSystemRole).toInt() == system) {
          ListView_AllSystems->setCurrentRow(i);
          ListView_AllSystems->scrollToItem(ListView_AllSystems->item(i));
          ListView_AllSystems->setFocus();
          break;
        }
    // Relies on the numeric order of the kinds: 0 geographic, 1 projected, the rest user systems,
    // the same order as the buttons in SetSystemKind. The box is set in easy mode as well, so a
    // change to the detail mode shows the same system.
    kind = int(FSystems[system].Kind);
    SelectComboIndexOfSystem(kind == 0 ? Cbx_GeoCS : kind == 1 ? Cbx_ProjCS : Cbx_UserCS, system);
  }
  SetSystemKind(kind);
}

void TDlgSelectEPSGCode::SetSystemKind(int AKind) {
  UpdateModePanels();
  QRadioButton* buttons[] = {RBtn_GeoCS, RBtn_ProjCS, RBtn_UserCS, RBtn_UnknownCS};
  buttons[std::clamp(AKind, 0, 3)]->setChecked(true);
  UpdateSystemLists();
  // Needed again although UpdateModePanels has already done it: that call still saw the kind
  // checked before.
  UpdateOKButton();
}

void TDlgSelectEPSGCode::UpdateModePanels() {
  const bool easy = RBtn_EasyMode->isChecked();
  Panel_DetailMode->setVisible(!easy);
  Panel_EasyMode->setVisible(easy);
  UpdateOKButton();
}

// Only the box of the checked kind can be used; with the unknown system all three are disabled.
void TDlgSelectEPSGCode::UpdateSystemLists() {
  Cbx_GeoCS->setEnabled(RBtn_GeoCS->isChecked());
  Cbx_ProjCS->setEnabled(RBtn_ProjCS->isChecked());
  Cbx_UserCS->setEnabled(RBtn_UserCS->isChecked());
}

void TDlgSelectEPSGCode::UpdateOKButton() {
  if (RBtn_EasyMode->isChecked()) {
    ButtonOK->setEnabled(!ListView_AllSystems->selectedItems().isEmpty());
    return;
  }
  if (RBtn_GeoCS->isChecked()) ButtonOK->setEnabled(Cbx_GeoCS->currentIndex() >= 0);
  if (RBtn_ProjCS->isChecked()) ButtonOK->setEnabled(Cbx_ProjCS->currentIndex() >= 0);
  // Without user systems this box is empty and its current index is -1, which disables OK.
  if (RBtn_UserCS->isChecked()) ButtonOK->setEnabled(Cbx_UserCS->currentIndex() >= 0);
}

// Rebuilds the list from FAllSystems, which keeps the name order under every filter. Both sides
// are put in upper case, so "utm" finds "UTM" anywhere in a name; an empty text lets all systems
// through.
void TDlgSelectEPSGCode::Edit_SearchChange() {
  ListView_AllSystems->setUpdatesEnabled(false);
  ListView_AllSystems->clear();
  const QString text = Edit_Search->text().toUpper();
  for (int system : std::as_const(FAllSystems)) {
    const QString& name = FSystems[system].Name;
    if (!text.isEmpty() && !name.toUpper().contains(text)) continue;
    auto* item = new QListWidgetItem(name);
    item->setData(kSystemRole, system);
    ListView_AllSystems->addItem(item);
  }
  ListView_AllSystems->setUpdatesEnabled(true);
  // The rebuilt list has no selection, so in easy mode OK is disabled until an entry is chosen
  // again.
  UpdateOKButton();
}

// The down key in the search field moves on to the list, and returning true keeps the key from the
// field. Other events take the normal way.
bool TDlgSelectEPSGCode::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AWatched == Edit_Search && AEvent->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(AEvent)->key() == Qt::Key_Down) {
    ListView_AllSystems->setFocus();
    return true;
  }
  return TQuarloDlgForm::eventFilter(AWatched, AEvent);
}

void TDlgSelectEPSGCode::TakeSelectedCode() {
  // Stays 0 when nothing is selected or the unknown system is checked. The stored 0 is then not
  // found by IndexOfCode at the next start, which checks the unknown system again.
  FEPSGCode = 0;
  auto codeOf = [this](const QVariant& AData) {
    bool ok = false;
    const int system = AData.toInt(&ok);
    // Item data that is missing or outside FSystems gives 0 instead of an access beyond the list.
    return ok && system >= 0 && system < FSystems.size() ? FSystems[system].EPSG : 0;
  };
  if (!RBtn_EasyMode->isChecked()) {
    QComboBox* box = RBtn_GeoCS->isChecked()    ? Cbx_GeoCS
                     : RBtn_ProjCS->isChecked() ? Cbx_ProjCS
                     : RBtn_UserCS->isChecked() ? Cbx_UserCS
                                                : nullptr;
    if (box && box->currentIndex() >= 0) FEPSGCode = codeOf(box->currentData(kSystemRole));
    return;
  }
  const QList<QListWidgetItem*> selected = ListView_AllSystems->selectedItems();
  if (!selected.isEmpty()) FEPSGCode = codeOf(selected.first()->data(kSystemRole));
}

void TDlgSelectEPSGCode::ButtonOKClick() {
  // A double click on the list gets here without the button, so its state has to be checked. The
  // code is taken before accept, because the caller reads it once the modal run has ended.
  if (!ButtonOK->isEnabled()) return;
  TakeSelectedCode();
  accept();
}

QStringList TDlgSelectEPSGCode::ListedNames() const {
  QStringList out;
  out.reserve(ListView_AllSystems->count());
  for (int i = 0; i < ListView_AllSystems->count(); ++i) out << ListView_AllSystems->item(i)->text();
  return out;
}

bool SelectEPSGCode(quint16 AInfoResID, bool AForce, qint32& ACode) {
  const qint32 stored = RegReadInteger(EPSGDialogSettingsKey, QString(), QStringLiteral("EPSGCode"), EPSGDialogDefaultCode);
  if (!AForce && !RegReadBool(EPSGDialogSettingsKey, QString(), QStringLiteral("ShowCSDialog"), true)) {
    ACode = stored;
    return true;
  }
  TDlgSelectEPSGCode dlg;
  // Code and mode have to be set before FormShow, which checks the mode button and selects the
  // code from them.
  dlg.SetEPSGCode(stored);
  dlg.SetEasyMode(RegReadBool(EPSGDialogSettingsKey, QString(), QStringLiteral("EasyMode"), true));
  dlg.SetInfoTextResID(AInfoResID);
  dlg.Check_DoNotShowAgain->setVisible(!AForce);
  // A forced call shows no box; the wish not to see the dialog stays as stored.
  dlg.Check_DoNotShowAgain->setChecked(!RegReadBool(EPSGDialogSettingsKey, QString(), QStringLiteral("ShowCSDialog"), true));
  dlg.FormShow();
  dlg.MoveToParentCenter();
  const bool ok = RunQuarloModal(dlg) == QDialog::Accepted;
  // Stored on OK and on Cancel alike (Cancel keeps the code the dialog started with).
  dlg.StoreSettings();
  if (!ok) return false;
  ACode = dlg.EPSGCode();
  return true;
}
