/*
 * Lets the user pick a unit of measure from a tree of groups and units and hands its symbol back.
 * SelectUnitSymbol sets the group to offer and runs the dialog; showing it fills the tree, because
 * the group is not yet known in the constructor. Tree nodes carry plain pointers into the global
 * unit system, so the tree is emptied before the definitions are updated and filled again
 * afterwards. OK and double click turn the node's pointer into a symbol; an empty symbol means
 * that no unit was chosen.
 */
#include "gui/exchange/DLG_SelectUnit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/Quarlo.Dialogs.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/Quarlo.UIBridge.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloImages.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_Caption = 6317, QX_Explanation = 8371, QX_Search = 5002, QX_DisplayName = 5519,
                  QX_UnitSymbol = 8370, QX_OK = 1651, QX_Cancel = 1560, QX_Update = 1735;
constexpr int kImageGroup = 509, kImageUnit = 205;
// Both roles sit in column 0. A group node gets the image number but no unit pointer, which is how
// UnitOf tells the two kinds apart.
constexpr int kUnitRole = Qt::UserRole + 1, kImageRole = Qt::UserRole + 2;
}  // namespace

TDlgSelectUnit::TDlgSelectUnit(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("DlgSelectUnit"));
  setWindowTitle(ResStr(QX_Caption));
  auto* layout = new QVBoxLayout(this);
  LBExplanation = new QLabel(ResStr(QX_Explanation), this);
  layout->addWidget(LBExplanation);
  auto* search = new QHBoxLayout;
  search->setSpacing(10);
  LBSearch = new QLabel(ResStrColon(QX_Search), this);
  EDSearch = new TQuarloEdit(this);
  LBSearch->setBuddy(EDSearch);
  search->addWidget(LBSearch);
  search->addWidget(EDSearch, 1);
  layout->addLayout(search);
  TLUnits = new QTreeWidget(this);
  TLUnits->setHeaderLabels({ResStr(QX_DisplayName), ResStr(QX_UnitSymbol)});
  TLUnits->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  TLUnits->header()->setStretchLastSection(false);
  TLUnits->setColumnWidth(1, 80);
  TLUnits->setMinimumSize(360, 280);
  layout->addWidget(TLUnits, 1);
  auto* buttons = new QHBoxLayout;
  // The user's update command of the unit definitions: the published unit file, taken
  // over when it is newer.
  ButtonUpdate = new TQuarloButton(this);
  ButtonUpdate->setObjectName(QStringLiteral("ButtonUpdate"));
  ButtonUpdate->setText(ResStr(QX_Update));
  ButtonUpdate->setAutoDefault(false);
  buttons->addWidget(ButtonUpdate);
  buttons->addStretch(1);
  ButtonOK = new TQuarloButton(this);
  ButtonOK->setText(ResStr(QX_OK));
  ButtonOK->setDefault(true);
  ButtonCancel = new TQuarloButton(this);
  ButtonCancel->setText(ResStr(QX_Cancel));
  ButtonCancel->setAutoDefault(false);
  buttons->addWidget(ButtonOK);
  buttons->addWidget(ButtonCancel);
  layout->addLayout(buttons);
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, &TDlgSelectUnit::ButtonOKClick);
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] {
    TheUnitSymbol.clear();
    reject();
  });
  QuarloConnect(ButtonUpdate, &QPushButton::clicked, this, &TDlgSelectUnit::UpdateUnitDefinitions);
  QuarloConnect(EDSearch, &QLineEdit::textChanged, this, &TDlgSelectUnit::ApplySearch);
  QuarloConnect(TLUnits, &QTreeWidget::itemDoubleClicked, this, &TDlgSelectUnit::ItemDoubleClicked);
}

void TDlgSelectUnit::UpdateUnitDefinitions() {
  // The units shown go with the old edition: the tree lets go of them first.
  TLUnits->clear();
  try {
    // Without a loaded unit system a newly created root runs the update instead. An exception goes
    // to the UI handler if one is set, and the emptied tree is filled again either way.
    if (TGClass_GUnitSystem* system = GlobalUnitSystem())
      system->UserUpdateFile();
    else
      TGClass_GUnitSystem::CreateRoot()->UserUpdateFile();
  } catch (const std::exception& e) {
    if (const auto& show = QuarloUIBridge().UIOnShowException()) show(e);
  }
  FillUnitTree();
}

void TDlgSelectUnit::showEvent(QShowEvent* Event) {
  TQuarloDlgForm::showEvent(Event);
  // Filled here because TheUnitGroup is set by now. A later show keeps the nodes and the selection
  // as long as the tree holds a group.
  if (TLUnits->topLevelItemCount() == 0) FillUnitTree();
}

TGClass_GUnitSystem_Unit* TDlgSelectUnit::UnitOf(QTreeWidgetItem* AItem) const {
  // A group node has no value under kUnitRole, and an empty variant yields a null pointer, so a
  // group and a missing item both give nullptr.
  return AItem ? static_cast<TGClass_GUnitSystem_Unit*>(AItem->data(0, kUnitRole).value<void*>()) : nullptr;
}

void TDlgSelectUnit::FillUnitTree() {
  TLUnits->setUpdatesEnabled(false);
  TLUnits->clear();
  TGClass_GUnitSystem* system = GlobalUnitSystem();
  if (system && system->UnitGroups()) {
    for (int g = 0; g < system->UnitGroups()->GroupCount(); ++g) {
      TGClass_GUnitSystem_UnitsGroup* group = system->UnitGroups()->Group(g);
      const QString name = group->GetUserClassName();
      // With no group asked for, invisible groups are left out. With one asked for, only the name
      // counts: "length" takes the group "Length" even if that group is invisible.
      if (TheUnitGroup.isEmpty() ? group->Invisible() : name.compare(TheUnitGroup, Qt::CaseInsensitive) != 0) continue;
      auto* groupNode = new QTreeWidgetItem(TLUnits);
      groupNode->setText(0, name);
      groupNode->setData(0, kImageRole, kImageGroup);
      if (PropertyImages) groupNode->setIcon(0, PropertyImages->Icon(kImageGroup));
      TGClass_GUnitSystem_Units* units = group->Units();
      for (int u = 0; units && u < units->UnitCount(); ++u) {
        TGClass_GUnitSystem_Unit* unit = units->Unit(u);
        auto* node = new QTreeWidgetItem(groupNode);
        node->setText(0, unit->GetUserClassName());
        node->setText(1, unit->UnitShortName(BuildLocalizeUIString, UserLanguage));
        // Not owned: the pointer is good only while the unit system keeps this unit.
        node->setData(0, kUnitRole, QVariant::fromValue<void*>(unit));
        node->setData(0, kImageRole, kImageUnit);
        if (PropertyImages) node->setIcon(0, PropertyImages->Icon(kImageUnit));
      }
    }
  }
  TLUnits->sortItems(0, Qt::AscendingOrder);
  TLUnits->setUpdatesEnabled(true);
  // New nodes start unfiltered and collapsed, so the text still in the search box has to be
  // applied again.
  ApplySearch();
}

void TDlgSelectUnit::ApplySearch() {
  const QString text = EDSearch->text().trimmed();
  for (int g = 0; g < TLUnits->topLevelItemCount(); ++g) {
    QTreeWidgetItem* group = TLUnits->topLevelItem(g);
    for (int u = 0; u < group->childCount(); ++u) {
      QTreeWidgetItem* unit = group->child(u);
      // Empty text shows all units. The text "kg" finds "Kilogram" through its symbol, "GRAM"
      // finds it through its name.
      unit->setHidden(!text.isEmpty() && !unit->text(0).contains(text, Qt::CaseInsensitive) &&
                      !unit->text(1).contains(text, Qt::CaseInsensitive));
    }
    group->setHidden(group->childCount() == 0);
  }
  TLUnits->expandAll();
}

void TDlgSelectUnit::ButtonOKClick() {
  TGClass_GUnitSystem_Unit* unit = UnitOf(TLUnits->currentItem());
  // A group or no selection gives an empty symbol but still accepts, so the caller of
  // SelectUnitSymbol gets the same answer as after Cancel.
  TheUnitSymbol = unit ? unit->UnitShortName(BuildLocalizeUIString, UserLanguage) : QString();
  accept();
}

void TDlgSelectUnit::ItemDoubleClicked(QTreeWidgetItem* AItem) {
  if (TGClass_GUnitSystem_Unit* unit = UnitOf(AItem)) {
    TLUnits->setCurrentItem(AItem);
    TheUnitSymbol = unit->UnitShortName(BuildLocalizeUIString, UserLanguage);
    accept();
  }
}

QString SelectUnitSymbol(const QString& AUnitGroup) {
  TDlgSelectUnit dialog;
  dialog.adjustSize();
  const QPoint center = QuarloDialogs().CurrentActiveCenter();
  if (center.x() >= 0) dialog.MoveToPosition(center, 2);
  // Has to be set before the modal run, since showEvent builds the tree from it.
  dialog.TheUnitGroup = AUnitGroup;
  return RunQuarloModal(dialog) == QDialog::Accepted ? dialog.TheUnitSymbol : QString();
}
