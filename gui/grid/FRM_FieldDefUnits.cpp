/*
 * Builds the controls for a field definition's units and writes each edit straight into the field,
 * with no separate apply step. The handlers wired in the constructor store the new value, refill
 * whatever depends on it and end in Changed(). Everything shown is read back from the field by the
 * Fill methods, which set FInSetup so that handlers do not take a refill for a user's edit. Rows
 * of the tree and the field's parameter views are matched by position alone, so FillViews has to
 * run after views are added or removed and before a row is selected.
 */
#include "gui/grid/FRM_FieldDefUnits.h"

#include <QSignalBlocker>

#include "base/StringList.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "dictionaries/TG_ParameterViews.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "tables/TG_FieldDefs.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloCxTreeList.h"

namespace {
constexpr quint16 kMsgDatabaseUnit = 8628;
constexpr quint16 kMsgFormat = 1046;
constexpr quint16 kMsgDisplayUnits = 8354;
constexpr quint16 kMsgDisplayUnit = 8369;
constexpr quint16 kMsgUnitSystems = 8385;
constexpr quint16 kMsgUSCustomary = 8617;
constexpr quint16 kMsgAdd = 1436;
constexpr quint16 kMsgDelete = 1086;

const QString kUS = QString::fromLatin1(UnitSystemUSCustomaryGUID);

// The names of the unit systems a view applies to (the known ones by name, others as given).
QString SystemNames(const TGClass_ParameterView& View) {
  QStringList names;
  // Without a list of systems the result is an empty text.
  if (const TGClass_StringList* systems = View.UnitSystems())
    for (qsizetype i = 0; i < systems->Count(); ++i) {
      const QString guid = systems->GetString(i);
      names << (guid == kUS ? ResStr(kMsgUSCustomary) : guid);
    }
  return names.join(QStringLiteral(", "));
}

// Every unit of the shared unit system, by its key symbol, group by group.
QStringList AllUnits() {
  QStringList units;
  const TGClass_GUnitSystem* system = GlobalUnitSystem();
  const TGClass_GUnitSystem_UnitsGroups* groups = system ? system->UnitGroups() : nullptr;
  // groups is tested in the loop condition, so a missing unit system or missing groups gives an
  // empty list; a null group or a group without units is passed over.
  for (int g = 0; groups && g < groups->GroupCount(); ++g)
    if (const TGClass_GUnitSystem_Units* list = groups->Group(g) ? groups->Group(g)->Units() : nullptr)
      for (int u = 0; u < list->UnitCount(); ++u) units << list->Unit(u)->UnitShortName();
  return units;
}

// Y is that of the edit beside the caption; the label goes 3 pixels lower, so the caption for the
// edit at 36 sits at 39. The text is set before adjustSize, which takes the size from it.
TQuarloLabel* Caption(QWidget* Parent, quint16 Msg, int X, int Y) {
  auto* label = new TQuarloLabel(Parent);
  label->setText(ResStrColon(Msg));
  label->move(X, Y + 3);
  label->adjustSize();
  return label;
}
}  // namespace

TGFRM_FieldDefUnits::TGFRM_FieldDefUnits(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  TQuarloPanel* panel = MakeFramePanel(460, 300);
  constexpr int kEditLeft = 130;
  LBUnit = Caption(panel, kMsgDatabaseUnit, 8, 8);
  CBUnit = new TQuarloCBDropDown(panel);
  CBUnit->setObjectName(QStringLiteral("CBUnit"));
  CBUnit->setGeometry(kEditLeft, 8, 140, 22);
  LBFormat = Caption(panel, kMsgFormat, 8, 36);
  EDFormat = new TQuarloEdit(panel);
  EDFormat->setObjectName(QStringLiteral("EDFormat"));
  EDFormat->setGeometry(kEditLeft, 36, 80, 22);

  LBViews = Caption(panel, kMsgDisplayUnits, 8, 66);
  TVViews = new TQuarloCxTreeList(panel);
  TVViews->setObjectName(QStringLiteral("TVViews"));
  TVViews->setGeometry(8, 88, 350, 110);
  // The order of the columns is fixed: the handlers and FillViews write the unit to column 0, the
  // format to 1 and the systems to 2.
  TVViews->AddColumn(kMsgDisplayUnit, 100);
  TVViews->AddColumn(kMsgFormat, 70);
  TVViews->AddColumn(kMsgUnitSystems, 160);
  TVViews->SimpleView();
  TVViews->setRootIsDecorated(false);
  BTAdd = new TQuarloButton(panel);
  BTAdd->setText(ResStr(kMsgAdd));
  BTAdd->setGeometry(366, 88, 86, 24);
  BTDelete = new TQuarloButton(panel);
  BTDelete->setText(ResStr(kMsgDelete));
  BTDelete->setGeometry(366, 118, 86, 24);

  LBViewUnit = Caption(panel, kMsgDisplayUnit, 8, 206);
  CBViewUnit = new TQuarloCBDropDown(panel);
  CBViewUnit->setObjectName(QStringLiteral("CBViewUnit"));
  CBViewUnit->setGeometry(kEditLeft, 206, 140, 22);
  LBViewFormat = Caption(panel, kMsgFormat, 280, 206);
  EDViewFormat = new TQuarloEdit(panel);
  EDViewFormat->setObjectName(QStringLiteral("EDViewFormat"));
  EDViewFormat->setGeometry(340, 206, 80, 22);
  LBUSUnits = Caption(panel, kMsgUSCustomary, 8, 240);
  CBUSUnits = new TQuarloCBDropDownList(panel);
  CBUSUnits->setObjectName(QStringLiteral("CBUSUnits"));
  CBUSUnits->setGeometry(kEditLeft, 240, 140, 22);

  // The database unit and its format are the field's properties 10 and 11.
  QuarloConnect(CBUnit, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    TGClass_FieldDef* field = Field();
    // currentTextChanged also comes when the program changes the box, not just when the user does,
    // hence the test for setup.
    if (InSetup() || !field) return;
    field->SetField_Unit(text.trimmed());
    // The units offered for the selected view are those the database unit converts into, so they
    // are rebuilt when it changes.
    FillSelectedView();
    Changed();
  });
  QuarloConnect(EDFormat, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (TGClass_FieldDef* field = InSetup() ? nullptr : Field()) {
      field->SetField_Fmt(text.trimmed());
      Changed();
    }
  });
  QuarloConnect(TVViews, &QTreeWidget::currentItemChanged, this, [this] {
    if (!InSetup()) FillSelectedView();
  });
  QuarloConnect(BTAdd, &QPushButton::clicked, this, [this] { AddDisplayUnit(); });
  QuarloConnect(BTDelete, &QPushButton::clicked, this, [this] { DeleteDisplayUnit(); });
  QuarloConnect(CBViewUnit, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    TGClass_ParameterView* view = InSetup() ? nullptr : SelectedView();
    if (!view) return;
    view->SetUnitSymbol(text.trimmed());
    // The row shows the symbol as the view holds it after the set. The US customary box lists the
    // same symbols, so it is refilled next.
    if (QTreeWidgetItem* item = TVViews->currentItem()) item->setText(0, view->UnitSymbol());
    FillUSUnits();
    Changed();
  });
  QuarloConnect(EDViewFormat, &QLineEdit::textEdited, this, [this](const QString& text) {
    TGClass_ParameterView* view = InSetup() ? nullptr : SelectedView();
    if (!view) return;
    view->SetFormat(text.trimmed());
    if (QTreeWidgetItem* item = TVViews->currentItem()) item->setText(1, view->Format());
    Changed();
  });
  // Item 0 is the database unit: the US customary system then shows no view.
  QuarloConnect(CBUSUnits, &QComboBox::currentIndexChanged, this, [this](int index) {
    TGClass_FieldDef* field = InSetup() ? nullptr : Field();
    // An index of -1 means that the box has no current item, so there is nothing to store.
    if (!field || index < 0) return;
    field->ParameterViews()->SetUnitSystem(index == 0 ? QString() : CBUSUnits->itemText(index), kUS);
    // FillViews clears the tree and with it the current row, so the row's position is noted first
    // and chosen again afterwards. FillViews also refills the box that sent this signal; the
    // signal blocker in FillUSUnits keeps that from coming back here.
    const int selected = TVViews->currentItem() ? TVViews->indexOfTopLevelItem(TVViews->currentItem()) : -1;
    FillViews();
    SelectView(selected);
    Changed();
  });
}

// Gives nullptr when no field definition is attached; callers test for it.
TGClass_FieldDef* TGFRM_FieldDefUnits::Field() const { return QuarloDynCast<TGClass_FieldDef>(GetPropertyClassObject()); }

void TGFRM_FieldDefUnits::Changed() { PropertyChange(PCC_FieldDefUnitsChange); }

void TGFRM_FieldDefUnits::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  TGClass_FieldDef* field = Field();
  FInSetup = true;
  {
    QSignalBlocker block(CBUnit);
    CBUnit->clear();
    CBUnit->addItems(AllUnits());
    CBUnit->setEditText(field ? field->Field_Unit() : QString());
  }
  EDFormat->setText(field ? field->Field_Fmt() : QString());
  FillViews();
  // Setup ends before the first row is chosen; FillSelectedView sets the flag again for its own
  // writes.
  FInSetup = false;
  SelectView(0);
  setEnabled(field != nullptr);
}

// Rebuilds one row per view in the order of the collection, so row 2 is View(2), which
// SelectedView relies on. The old value of FInSetup is put back rather than false, because
// SetupEdits calls this while its own setup is still running.
void TGFRM_FieldDefUnits::FillViews() {
  const bool wasInSetup = FInSetup;
  FInSetup = true;
  TVViews->clear();
  if (TGClass_FieldDef* field = Field()) {
    TGClass_ParameterViews* views = field->ParameterViews();
    for (int i = 0; views && i < views->Count(); ++i) {
      TGClass_ParameterView* view = views->View(i);
      QTreeWidgetItem* item = TVViews->AddItem();
      item->setText(0, view->UnitSymbol());
      item->setText(1, view->Format());
      item->setText(2, SystemNames(*view));
    }
  }
  FillUSUnits();
  FInSetup = wasInSetup;
}

void TGFRM_FieldDefUnits::FillUSUnits() {
  const bool wasInSetup = FInSetup;
  FInSetup = true;
  QSignalBlocker block(CBUSUnits);
  CBUSUnits->clear();
  TGClass_FieldDef* field = Field();
  TGClass_ParameterViews* views = field ? field->ParameterViews() : nullptr;
  if (views) {
    TStringList symbols;
    views->GetSymbolList(symbols);
    for (int i = 0; i < symbols.Count(); ++i) CBUSUnits->addItem(symbols[i]);
    const TGClass_ParameterView* shown = views->GetByUnitSystemGUID(kUS);
    // Item 0 is the database unit, so view i is item i + 1: when the US customary system shows
    // View(1), item 2 is chosen. With no view shown for that system the index stays 0. This counts
    // on GetSymbolList giving the symbols in that order.
    int index = 0;
    for (int i = 0; shown && i < views->Count(); ++i)
      if (views->View(i) == shown) index = i + 1;
    CBUSUnits->setCurrentIndex(index);
  }
  FInSetup = wasInSetup;
}

TGClass_ParameterView* TGFRM_FieldDefUnits::SelectedView() const {
  TGClass_FieldDef* field = Field();
  QTreeWidgetItem* item = TVViews->currentItem();
  if (!field || !item || !field->ParameterViews()) return nullptr;
  // Correct only while rows and views agree in number and order.
  return field->ParameterViews()->View(TVViews->indexOfTopLevelItem(item));
}

// An Index outside the rows falls back to the last row. After deleting row 2 of three rows (0 to
// 2), row 2 no longer exists and row 1 is chosen; after deleting row 0, the former row 1 is
// chosen. An empty tree ends with no current item.
void TGFRM_FieldDefUnits::SelectView(int Index) {
  QTreeWidgetItem* item = Index >= 0 ? TVViews->topLevelItem(Index) : nullptr;
  if (!item && TVViews->topLevelItemCount() > 0) item = TVViews->topLevelItem(TVViews->topLevelItemCount() - 1);
  TVViews->setCurrentItem(item);
  // Called directly because currentItemChanged does not come when the current item stays the same,
  // as in a tree that is still empty; the edits must then be cleared and disabled all the same.
  FillSelectedView();
}

void TGFRM_FieldDefUnits::FillSelectedView() {
  const bool wasInSetup = FInSetup;
  FInSetup = true;
  TGClass_ParameterView* view = SelectedView();
  TGClass_FieldDef* field = Field();
  {
    QSignalBlocker block(CBViewUnit);
    CBViewUnit->clear();
    if (TGClass_GUnitSystem* system = GlobalUnitSystem(); system && field) {
      TStringList convertible;
      system->GetConvertibleUnits(convertible, field->Field_Unit(), BuildLocalizeUIString, gstr_automatic);
      for (int i = 0; i < convertible.Count(); ++i) CBViewUnit->addItem(convertible[i]);
    }
    // Set after the list is filled, so the view's own symbol is shown even when it is not among
    // the convertible units.
    CBViewUnit->setEditText(view ? view->UnitSymbol() : QString());
  }
  EDViewFormat->setText(view ? view->Format() : QString());
  // These three act on the selected view, so they are off without one; the Add button stays
  // usable.
  for (QWidget* w : std::initializer_list<QWidget*>{CBViewUnit, EDViewFormat, BTDelete}) w->setEnabled(view != nullptr);
  FInSetup = wasInSetup;
}

void TGFRM_FieldDefUnits::AddDisplayUnit() {
  TGClass_FieldDef* field = Field();
  if (!field || !field->ParameterViews()) return;
  const QString symbol = field->GetFirstFreeUnitSymbol();
  // An empty symbol means that no further unit can be offered, and the field is left untouched.
  if (symbol.isEmpty()) return;
  TGClass_ParameterView* view = field->ParameterViews()->AddView(symbol);
  view->SetFormat(field->Field_Fmt());
  FillViews();
  // The new view is expected at the end of the collection, so the last row is selected for the
  // user to edit.
  SelectView(field->ParameterViews()->Count() - 1);
  Changed();
}

void TGFRM_FieldDefUnits::DeleteDisplayUnit() {
  TGClass_FieldDef* field = Field();
  TGClass_ParameterView* view = SelectedView();
  if (!field || !view) return;
  // The row is read before the view is removed and the tree refilled; view must not be used after
  // the next call.
  const int index = TVViews->indexOfTopLevelItem(TVViews->currentItem());
  field->ParameterViews()->FreeCollectionItem(view);
  FillViews();
  SelectView(index);
  Changed();
}

// Hands the first view to the field's ClassIsValid and returns false at once if that fails.
// Without a field or without views only the base class's check applies.
bool TGFRM_FieldDefUnits::ValidateContent(TTG_ValidInfo& ValidInfo) {
  TGClass_FieldDef* field = Field();
  TGClass_ParameterViews* views = field ? field->ParameterViews() : nullptr;
  if (!views || views->Count() == 0) return TQ3PropertyFrame::ValidateContent(ValidInfo);
  if (!field->ClassIsValid(views->View(0), ValidInfo)) return false;
  return TQ3PropertyFrame::ValidateContent(ValidInfo);
}

void RegisterFieldDefUnitsFrame(TQuarloFrameClasses& Classes) {
  Classes.Register<TGFRM_FieldDefUnits>(TGFrame_FieldDefUnits::StaticClass());
}
