/*
 * Shows the units a field's unit converts into and writes the chosen unit and decimals back to the
 * field. FillForField must run before the dialog is shown: it remembers the field and builds one
 * row per unit, with the row's kind in a hidden column. Painting, the selection handler and the OK
 * handler all read that column to decide on colour, editable decimals and what is stored. The
 * field is only borrowed, so it must outlive the dialog, and it is changed by nothing but OK.
 */
#include "gui/grid/Dlg_SelectUserEditUnit.h"

#include <algorithm>

#include "tables/TG_CompList.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "base/StringList.h"
#include "dictionaries/TG_GUnitSystem.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloCxTreeList.h"
#include "ui/QuarloModalRun.h"

namespace {
constexpr quint16 QX_OK = 1651;
constexpr quint16 QX_Cancel = 1652;
constexpr quint16 QX_DataField = 5896;
constexpr quint16 QX_UnitsAvailable = 6010;
constexpr quint16 QX_ConfiguredUnits = 6011;
constexpr quint16 QX_FurtherUnits = 6012;
constexpr quint16 QX_CurrentUnit = 6014;
constexpr quint16 QX_DecimalsDisplayed = 6019;
constexpr quint16 QX_MeasurementUnit = 6317;
constexpr quint16 QX_DecimalPlaces = 7086;
constexpr quint16 QX_UnitOfMeasurement = 7090;
constexpr quint16 QX_UnitSymbol = 8370;
constexpr quint16 QX_DatabaseUnitLegend = 8628;

// These positions must match the order of the AddColumn calls in the constructor, since cells are
// written and read by index.
enum { ColName = 0, ColSymbol = 1, ColDecimals = 2, ColKind = 3 };

// Red sits in the lowest byte, so the value can't go to QColor as one number, which expects blue
// there. Example: 7062182 gives red 166, green 194 and blue 107.
QColor FromRGBValue(quint32 Value) { return QColor(Value & 0xFF, (Value >> 8) & 0xFF, (Value >> 16) & 0xFF); }

// Unselected unit rows: alternating white and light grey, the database unit and the units
// of parameter views in their legend colours.
class TUnitRowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Runs once per cell, so the kind is fetched from the row's hidden column to colour the whole
  // row alike. The kind colours come after the alternating one and replace it. The background must
  // be filled before the base class paints, or it would cover the text; selected rows keep the
  // style's highlight.
  void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    if (!(Option.state & QStyle::State_Selected)) {
      const QString kind = Index.siblingAtColumn(ColKind).data().toString();
      QColor colour = Index.row() % 2 == 1 ? FromRGBValue(TDlgSelectUserEditUnit::ColorOtherUnit) : QColor(Qt::white);
      if (kind == UnitKindDatabase) colour = FromRGBValue(TDlgSelectUserEditUnit::ColorDatabaseUnit);
      if (kind == UnitKindView) colour = FromRGBValue(TDlgSelectUserEditUnit::ColorConfiguredUnit);
      Painter->fillRect(Option.rect, colour);
    }
    QStyledItemDelegate::paint(Painter, Option, Index);
  }
};

// Hands the new swatch and label back through the reference parameters; Parent owns both. The
// label starts one pixel higher and is two pixels taller, which centres it on the swatch: Y 24
// puts the swatch at 24 to 38 and the label at 23 to 39.
void LegendItem(QWidget* Parent, TQuarloPanel*& APanel, QLabel*& ALabel, quint32 AColour, quint16 ACaption, int Y) {
  APanel = new TQuarloPanel(Parent);
  APanel->setGeometry(8, Y, 16, 14);
  APanel->ForceColor(FromRGBValue(AColour));
  ALabel = new QLabel(ResStr(ACaption), Parent);
  ALabel->setGeometry(30, Y - 1, 300, 16);
}
}  // namespace

TDlgSelectUserEditUnit::TDlgSelectUserEditUnit(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("DlgSelectUserEditUnit"));
  setWindowTitle(ResStr(QX_MeasurementUnit));
  setFixedSize(460, 500);
  LBHint = new QLabel(this);
  LBHint->setObjectName(QStringLiteral("LBHint"));
  LBHint->setGeometry(8, 6, 444, 36);
  LBHint->setWordWrap(true);
  PNTree = new TQuarloPanel(this);
  PNTree->setObjectName(QStringLiteral("PNTree"));
  PNTree->setGeometry(8, 46, 444, 300);
  auto* treeLayout = new QVBoxLayout(PNTree);
  treeLayout->setContentsMargins(0, 0, 0, 0);
  UnitsTree = new TQuarloCxTreeList(PNTree);
  UnitsTree->setObjectName(QStringLiteral("UnitsTree"));
  treeLayout->addWidget(UnitsTree);
  UnitsTree->AddColumn(QX_UnitOfMeasurement, -1, csoAscending);
  UnitsTree->AddColumn(QX_UnitSymbol, 75);
  UnitsTree->AddColumn(QX_DecimalPlaces, 75);
  UnitsTree->AddColumn(QString(), 5);
  // Hiding affects the view only; the cell texts stay readable for the delegate and the handlers.
  UnitsTree->setColumnHidden(ColKind, true);
  UnitsTree->setRootIsDecorated(false);
  UnitsTree->SimpleView();
  // Qt stretches the last section of a tree's header by default; this is turned off so that the
  // name column alone takes the spare width.
  UnitsTree->header()->setStretchLastSection(false);
  UnitsTree->header()->setSectionResizeMode(ColName, QHeaderView::Stretch);
  // A Qt view doesn't take ownership of its delegate, so the tree is also made its parent and
  // frees it.
  UnitsTree->setItemDelegate(new TUnitRowDelegate(UnitsTree));

  PNExecuteLegend = new TQuarloPanel(this);
  PNExecuteLegend->setObjectName(QStringLiteral("PNExecuteLegend"));
  PNExecuteLegend->setGeometry(8, 352, 444, 64);
  LegendItem(PNExecuteLegend, PNEL_DB, LBEL_DB, ColorDatabaseUnit, QX_DatabaseUnitLegend, 4);
  LegendItem(PNExecuteLegend, PNEL_Config, LBEL_Config, ColorConfiguredUnit, QX_ConfiguredUnits, 24);
  LegendItem(PNExecuteLegend, PNEL_Other, LBEL_Other, ColorOtherUnit, QX_FurtherUnits, 44);

  LB_Dec = new QLabel(ResStr(QX_DecimalsDisplayed), this);
  LB_Dec->setObjectName(QStringLiteral("LB_Dec"));
  LB_Dec->setGeometry(8, 426, 300, 22);
  ED_Dec = new TQuarloSpinEdit(this);
  ED_Dec->setObjectName(QStringLiteral("ED_Dec"));
  ED_Dec->setGeometry(312, 424, 60, 24);
  ED_Dec->SetSpinValueType(vtInteger);
  ED_Dec->SetMinValue(0);
  ED_Dec->SetMaxValue(15);
  LB_Dec->setEnabled(false);
  ED_Dec->setEnabled(false);

  ButtonOK = new TQuarloButton(this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonOK->setGeometry(292, 464, 75, 26);
  ButtonOK->setText(ResStr(QX_OK));
  ButtonOK->setDefault(true);
  // Disabled until SelectionChanged sees a selected row.
  ButtonOK->setEnabled(false);
  ButtonCancel = new TQuarloButton(this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonCancel->setGeometry(377, 464, 75, 26);
  ButtonCancel->setText(ResStr(QX_Cancel));
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, &TDlgSelectUserEditUnit::ButtonOKClick);
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  QuarloConnect(UnitsTree, &QTreeWidget::itemSelectionChanged, this, &TDlgSelectUserEditUnit::SelectionChanged);
  // Calls the handler directly and not through the button, so the button's enabled state doesn't
  // guard this path; ButtonOKClick checks the selection itself.
  QuarloConnect(UnitsTree, &QTreeWidget::itemDoubleClicked, this, [this] { ButtonOKClick(); });
}

// Rows are appended without clearing the tree, so call it once per dialog. Without a unit system,
// or with an unknown unit, it returns after the caption and the short hint; the dialog can still
// open, but with no row to select OK stays disabled.
void TDlgSelectUserEditUnit::FillForField(IUnitChoiceField& AField, TGClass_GUnitSystem* AUnitSystem,
                                          bool ACompListField) {
  FField = &AField;
  setWindowTitle(ResStr(QX_MeasurementUnit) + QStringLiteral("  -  ") + ResStr(QX_DataField) + QStringLiteral(": ") +
                 AField.FieldLongName());
  LBHint->setText(ResStr(QX_UnitsAvailable) + QLatin1Char(':'));
  const QString fieldUnit = AField.FieldUnitSymbol();
  if (!AUnitSystem || !AUnitSystem->FindUnit(fieldUnit)) return;
  const int startDecimals = AField.StartDecimals();
  const QString longName =
      AUnitSystem->GetUnitSymbolLongname(fieldUnit, BuildLocalizeDataInputString, UserDataInputLanguage);
  const QString unitText = ACompListField ? AUnitSystem->GetUnitSymbolShortname(fieldUnit, BuildLocalizeDataInputString,
                                                                                UserDataInputLanguage)
                                          : fieldUnit;
  LBHint->setText(ResStr(QX_CurrentUnit) + QStringLiteral(": ") + longName + QStringLiteral(" [") + unitText +
                  QStringLiteral("]\n") + ResStr(QX_UnitsAvailable) + QLatin1Char(':'));
  TStringList units;
  AUnitSystem->GetConvertibleUnits(units, fieldUnit, BuildLocalizeDataInputString, UserDataInputLanguage);
  UnitsTree->BeginUpdate();
  for (int i = 0; i < units.Count(); ++i) {
    auto* unit = static_cast<TGClass_GUnitSystem_Unit*>(units.Objects(i));
    // The unit's own short name is the key for the lookups, with the list's text standing in when
    // the entry has no object. The symbol column shows the list's text, and that text is what OK
    // stores.
    const QString key = unit ? unit->UnitShortName() : units.Strings(i);
    QString kind;
    int decimals = 0;
    int viewDecimals = 0;
    // The order matters: a unit that is both the field's own and used by a parameter view counts
    // as the database unit and keeps the field's decimals. With 2 start decimals and a view
    // showing another unit with 1, the own row gets 2, the view's row 1, and the remaining rows
    // what the unit system derives from the 2. Those remaining rows keep an empty kind.
    if (AUnitSystem->SameUnit(key, fieldUnit)) {
      kind = UnitKindDatabase;
      decimals = startDecimals;
    } else if (!ACompListField && AField.ParameterViewDecimals(key, viewDecimals)) {
      kind = UnitKindView;
      decimals = viewDecimals;
    } else {
      decimals = AUnitSystem->GetDestinationDecimals(fieldUnit, key, startDecimals);
    }
    QTreeWidgetItem* node = UnitsTree->AddItem();
    // A unit without a long name shows its symbol.
    const QString name = AUnitSystem->GetUnitSymbolLongname(key, BuildLocalizeDataInputString, UserDataInputLanguage);
    node->setText(ColName, name.isEmpty() ? units.Strings(i) : name);
    node->setText(ColSymbol, units.Strings(i));
    node->setText(ColDecimals, QString::number(decimals));
    node->setText(ColKind, kind);
    SetViewItemObject(node, unit);
  }
  UnitsTree->EndUpdate();
  UnitsTree->expandAll();
}

// Each change of selection loads the new row's decimals, so a number typed for the previous row is
// dropped. The edit is also set for rows where it is disabled, because ButtonOKClick reads the
// decimals from it for every kind of row.
void TDlgSelectUserEditUnit::SelectionChanged() {
  QTreeWidgetItem* node = UnitsTree->Selected();
  if (!node) {
    ButtonOK->setEnabled(false);
    return;
  }
  ED_Dec->SetIntValue(node->text(ColDecimals).toInt());
  const QString kind = node->text(ColKind);
  const bool own = kind != UnitKindDatabase && kind != UnitKindView;
  ED_Dec->setEnabled(own);
  LB_Dec->setEnabled(own);
  ButtonOK->setEnabled(true);
}

// Without a selected row or a field the dialog simply stays open. The field is written before
// accept, so it already holds the choice when the modal run returns.
void TDlgSelectUserEditUnit::ButtonOKClick() {
  QTreeWidgetItem* node = UnitsTree->Selected();
  if (!node || !FField) return;
  if (node->text(ColKind) == UnitKindDatabase && FField->OwnUnitClearsEditUnit())
    FField->SetEditUnit(QString(), 0);
  else
    FField->SetEditUnit(node->text(ColSymbol), ED_Dec->CheckedIntValue());
  accept();
}

namespace {
// The dialog lives on the stack and is gone on return. Any result other than Accepted counts as
// cancel and leaves the field as it was.
bool RunUnitChoice(IUnitChoiceField& AField, bool ACompListField) {
  TDlgSelectUserEditUnit dialog;
  dialog.FillForField(AField, GlobalUnitSystem(), ACompListField);
  dialog.MoveToParentCenter();
  return RunQuarloModal(dialog) == QDialog::Accepted;
}
}  // namespace

bool ExecuteSelectUserEditUnitDialog(IUnitChoiceField& AFieldDef) { return RunUnitChoice(AFieldDef, false); }

bool ExecuteSelectCompListFieldUnitDialog(IUnitChoiceField& ACompListField) {
  return RunUnitChoice(ACompListField, true);
}

QString TCompListFieldUnitChoice::FieldLongName() const {
  const QString longName = FField.FieldLong();
  return longName.isEmpty() ? FField.FieldName() : longName;
}
QString TCompListFieldUnitChoice::FieldUnitSymbol() const { return FField.FieldUnitSymbol(); }
// A field that never chose its decimals (-1) starts at 0.
int TCompListFieldUnitChoice::StartDecimals() const { return std::max(0, int(FField.Decimals())); }
// Also reached when the field's own unit is chosen, because this adapter never asks for clearing;
// the symbol is then stored again together with the row's decimals.
void TCompListFieldUnitChoice::SetEditUnit(const QString& ASymbol, int ADecimals) {
  FField.SetFieldUnitSymbol(ASymbol);
  FField.SetDecimals(ADecimals);
}

// The adapter is a local object to which the dialog keeps a pointer; that holds because the modal
// run ends before this function returns. Passing the adapter selects the overload for the
// interface, so the call doesn't recurse.
bool ExecuteSelectCompListFieldUnitDialog(TGClass_CompListField& ACompListField) {
  TCompListFieldUnitChoice choice(ACompListField);
  return ExecuteSelectCompListFieldUnitDialog(choice);
}
