/*
 * Lets the user edit the format options of an import source directly in the caller's object, while
 * FCopy keeps the state from before. A click on a format button goes through SetFormat, which
 * writes the format at once and derives the button states and the enabling of the field lists from
 * it. The field choices reach the options when OK runs CheckAndTakeOver, which writes each of them
 * before checking it. A refused OK can therefore leave half-made choices in the options, and
 * reject undoes these by assigning FCopy back. After OK, FCopy is still needed to find out whether
 * anything changed.
 */
#include "gui/exchange/Dlg_QuarloImport_DataSourceOptions.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/Quarlo.Dialogs.h"
#include "objectmodel/TG_StringResources.h"
#include "objectmodel/TG_ValueLists.h"
#include "tables/TG_FieldDefs.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloHelp.h"
#include "ui/QuarloModalRun.h"

namespace {
// Numbers of the texts fetched with ResStr, except QX_HelpID, which is the topic handed to
// RequestHelpTopic.
constexpr quint16 QX_FormatOptions = 8969, QX_FormatHint = 8970, QX_TableByRow = 6107, QX_TableByColumn = 6108,
                  QX_Octoware = 7807, QX_Columns = 1577, QX_GroupingFields = 8961, QX_ParameterNameField = 8963,
                  QX_ValueField = 8964, QX_NeedGroupingField = 8962, QX_ImportFormat = 8960,
                  QX_NeedParameterField = 8965, QX_NotAGroupingField = 8966, QX_NeedValueField = 8967, QX_OK = 1651,
                  QX_Cancel = 1652, QX_Help = 2684, QX_HelpID = 8823;

void ShowFormatError(const QString& AText) {
  TMessageDlgRequest request;
  request.Text = AText;
  request.Caption = ResStr(QX_ImportFormat);
  request.DlgType = mtError;
  QuarloDialogs().MessageDlg(request);
}

// Takes the grouping fields out as a plain QStringList, so that the constructor can search them
// without regard to case and OptionsChanged can compare two sets of options with one operator.
QStringList GroupFieldList(const TGClass_GMesImportDataSource& AOptions) {
  QStringList list;
  const TGClass_StringList* g = AOptions.OptionsLDM()->GroupFields();
  for (qsizetype i = 0; i < g->Count(); ++i) list << g->GetString(i);
  return list;
}
}  // namespace

TDlg_QuarloImport_DataSourceOptions::TDlg_QuarloImport_DataSourceOptions(TGClass_GMesImportDataSource& AOptions,
                                                                         const TGClass_FieldDefs* AStructure,
                                                                         TQuarloImportFileType AFileType, QWidget* AOwner)
    : TQuarloDlgForm(AOwner), FOptions(AOptions), FCopy(TGClass_GMesImportDataSource::CreateRoot()), FFileType(AFileType) {
  // The copy must be taken before SetFormat runs further down, because from then on the dialog
  // writes to the caller's object.
  FCopy->AssignClass(&AOptions);
  setObjectName(QStringLiteral("Dlg_QuarloImport_DataSourceOptions"));
  setWindowTitle(ResStr(QX_FormatOptions));
  resize(460, 470);
  auto* layout = new QVBoxLayout(this);
  LBHint = new QLabel(ResStr(QX_FormatHint), this);
  LBHint->setWordWrap(true);
  layout->addWidget(LBHint);
  RBTableByRow = new QRadioButton(ResStr(QX_TableByRow), this);
  RBTableByColumn = new QRadioButton(ResStr(QX_TableByColumn), this);
  RBOctoware = new QRadioButton(ResStr(QX_Octoware), this);
  for (QRadioButton* b : {RBTableByRow, RBTableByColumn, RBOctoware}) {
    // With auto-exclusion Qt refuses to uncheck the checked button of a group, and the format
    // would then be ruled by the buttons. Switched off, the three states are set by SetFormat
    // alone.
    b->setAutoExclusive(false);
    layout->addWidget(b);
  }
  auto* grid = new QGridLayout();
  grid->setContentsMargins(20, 0, 0, 0);
  LBGroupFields = new QLabel(ResStrColon(QX_GroupingFields), this);
  GroupFields = new QTreeWidget(this);
  GroupFields->setObjectName(QStringLiteral("GroupFields"));
  GroupFields->setHeaderLabels({ResStr(QX_Columns)});
  GroupFields->setRootIsDecorated(false);
  LBParameterField = new QLabel(ResStrColon(QX_ParameterNameField), this);
  CBParameterField = new QComboBox(this);
  LBValueField = new QLabel(ResStrColon(QX_ValueField), this);
  CBValueField = new QComboBox(this);
  grid->addWidget(LBGroupFields, 0, 0);
  grid->addWidget(GroupFields, 1, 0);
  grid->addWidget(LBParameterField, 2, 0);
  grid->addWidget(CBParameterField, 3, 0);
  grid->addWidget(LBValueField, 4, 0);
  grid->addWidget(CBValueField, 5, 0);
  layout->addLayout(grid, 1);
  auto* buttons = new QHBoxLayout();
  ButtonHelp = new TQuarloButton(this);
  ButtonHelp->setText(ResStr(QX_Help));
  buttons->addWidget(ButtonHelp);
  buttons->addStretch(1);
  ButtonOK = new TQuarloButton(this);
  ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
  ButtonOK->setText(ResStr(QX_OK));
  ButtonOK->setDefault(true);
  ButtonCancel = new TQuarloButton(this);
  ButtonCancel->setText(ResStr(QX_Cancel));
  buttons->addWidget(ButtonOK);
  buttons->addWidget(ButtonCancel);
  layout->addLayout(buttons);

  // The fields of the structure as read; the options' choices shown.
  const QStringList groups = GroupFieldList(AOptions);
  // Without a structure the lists stay empty, and OK then refuses the table by column because no
  // grouping field can be ticked.
  for (int i = 0; AStructure && i < AStructure->Count(); ++i) {
    const QString name = AStructure->GetFieldName(i);
    auto* item = new QTreeWidgetItem(GroupFields, QStringList{name});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Stored names match whatever their case: a stored "site" ticks the column "Site". A stored
    // name that the structure lacks gets no row and drops out of the list on OK.
    item->setCheckState(0, groups.contains(name, Qt::CaseInsensitive) ? Qt::Checked : Qt::Unchecked);
    CBParameterField->addItem(name);
    CBValueField->addItem(name);
  }
  // Adding the first item made a combo box select it. A stored name that is not found gives index
  // -1, which clears that selection, so OK asks for a choice instead of taking the first column
  // silently. Unlike the ticks above, findText compares with case.
  CBParameterField->setCurrentIndex(CBParameterField->findText(AOptions.OptionsLDM()->ParameterField()));
  CBValueField->setCurrentIndex(CBValueField->findText(AOptions.OptionsLDM()->ValueField()));
  SetFormat(AOptions.ImportFormat());

  // The signal is clicked and not toggled, since the setChecked calls in SetFormat would raise
  // toggled and call it again.
  QuarloConnect(RBTableByRow, &QRadioButton::clicked, this, [this] { SetFormat(gmipfo_sdm); });
  QuarloConnect(RBTableByColumn, &QRadioButton::clicked, this, [this] { SetFormat(gmipfo_ldm); });
  QuarloConnect(RBOctoware, &QRadioButton::clicked, this, [this] { SetFormat(gmipfo_octoware); });
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] {
    if (CheckAndTakeOver()) accept();
  });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [] { RequestHelpTopic(QX_HelpID); });
}

// The buttons are set from the format and not the other way round. This also repairs a click on
// the button already checked: without auto-exclusion that click unchecks it, and setChecked puts
// the mark back.
void TDlg_QuarloImport_DataSourceOptions::SetFormat(TGMesImportFormat AFormat) {
  FOptions.SetImportFormat(AFormat);
  RBTableByRow->setChecked(AFormat == gmipfo_sdm);
  RBTableByColumn->setChecked(AFormat == gmipfo_ldm);
  RBOctoware->setChecked(AFormat == gmipfo_octoware);
  UpdateEnabled();
}

// Reads the format from FOptions, so the new format must be stored before this is called.
void TDlg_QuarloImport_DataSourceOptions::UpdateEnabled() {
  const bool ldm = FOptions.ImportFormat() == gmipfo_ldm;
  for (QWidget* w : std::initializer_list<QWidget*>{LBGroupFields, GroupFields, LBParameterField, CBParameterField,
                                                    LBValueField, CBValueField})
    w->setEnabled(ldm);
  RBOctoware->setEnabled(FFileType == gift_txt);
}

bool TDlg_QuarloImport_DataSourceOptions::CheckAndTakeOver() {
  // The other two formats use no field choices; whatever is stored for the table by column stays
  // untouched.
  if (FOptions.ImportFormat() != gmipfo_ldm) return true;
  QStringList checked;
  for (int i = 0; i < GroupFields->topLevelItemCount(); ++i)
    if (GroupFields->topLevelItem(i)->checkState(0) == Qt::Checked) checked << GroupFields->topLevelItem(i)->text(0);
  TGClass_StringList* groups = FOptions.OptionsLDM()->GroupFields();
  // The list is rebuilt in the order of the rows, which is the order of the structure, and in its
  // spelling.
  groups->Clear();
  for (const QString& g : checked) groups->AddString(g);
  if (checked.isEmpty()) {
    ShowFormatError(ResStr(QX_NeedGroupingField));
    GroupFields->setFocus();
    return false;
  }
  const QString parameter = CBParameterField->currentText();
  FOptions.OptionsLDM()->SetParameterField(parameter);
  // The name field must not also be a grouping field, compared without case: with "Site" and
  // "Date" ticked, "site" is refused. An empty text means that nothing is selected.
  if (parameter.isEmpty() || checked.contains(parameter, Qt::CaseInsensitive)) {
    ShowFormatError(ResStr(QX_NeedParameterField) + u'\n' + ResStr(QX_NotAGroupingField));
    CBParameterField->setFocus();
    return false;
  }
  const QString value = CBValueField->currentText();
  FOptions.OptionsLDM()->SetValueField(value);
  // The same rule as for the parameter field, checked last, so one OK reports one problem at a
  // time.
  if (value.isEmpty() || checked.contains(value, Qt::CaseInsensitive)) {
    ShowFormatError(ResStr(QX_NeedValueField) + u'\n' + ResStr(QX_NotAGroupingField));
    CBValueField->setFocus();
    return false;
  }
  return true;
}

void TDlg_QuarloImport_DataSourceOptions::ButtonCancelClick() { reject(); }

void TDlg_QuarloImport_DataSourceOptions::reject() {
  // The restore comes before the base class ends the dialog, so the caller finds its old options
  // as soon as the modal run returns.
  FOptions.AssignClass(FCopy.get());
  TQuarloDlgForm::reject();
}

// Group lists are compared with order and case. Options stored as "B", "A" over a structure with
// "A", "B" count as changed after OK, even if no tick was touched, because CheckAndTakeOver stored
// them as "A", "B".
bool TDlg_QuarloImport_DataSourceOptions::OptionsChanged() const {
  return FOptions.ImportFormat() != FCopy->ImportFormat() ||
         GroupFieldList(FOptions) != GroupFieldList(*FCopy) ||
         FOptions.OptionsLDM()->ParameterField() != FCopy->OptionsLDM()->ParameterField() ||
         FOptions.OptionsLDM()->ValueField() != FCopy->OptionsLDM()->ValueField();
}

// Cancel and an OK without changes both give false, so a caller cannot tell them apart by the
// result.
bool ShowDataSourceOptionsDialog(TGClass_GMesImportDataSource& AOptions, const TGClass_FieldDefs* AStructure,
                                 TQuarloImportFileType AFileType) {
  TDlg_QuarloImport_DataSourceOptions dialog(AOptions, AStructure, AFileType);
  if (RunQuarloModal(dialog) != QDialog::Accepted) return false;
  return dialog.OptionsChanged();
}
