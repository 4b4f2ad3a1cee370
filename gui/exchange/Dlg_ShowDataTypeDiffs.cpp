/*
 * Shows the differences between data types and turns the user's choices into option flags for the
 * copy. ExecuteShowDataTypeDiffsDialog sets the list, calls ShowDiffs to fill the rows, counters
 * and enabling, hands in the current options and runs the dialog. The counters drive the rest:
 * they decide which boxes are ticked, whether OK is possible at all and, in ButtonOKClick, whether
 * an unticked box means a loss that has to be confirmed. The flags are collected in the dialog's
 * own AddObjectOptions and go back to the caller only after acceptance.
 */
#include "gui/exchange/Dlg_ShowDataTypeDiffs.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/FormatSettings.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.IOUtils.h"
#include "exchange/conversion/TG_DataTypeDiffsCheck.h"
#include "measurements/TG_MesDataTypeGroups.h"
#include "objectmodel/Quarlo.TypedAccess.h"
#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.ContainerControls.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloHelp.h"
#include "ui/QuarloImages.h"

namespace {

constexpr quint16 QX_Caption = 4681, QX_Proceed = 4680, QX_Cancel = 1652, QX_Help = 2684, QX_Save = 6966,
                  QX_Variations = 4682, QX_Type = 2854, QX_DataType = 6420, QX_Parameter = 6462,
                  QX_TargetDifference = 4676, QX_ParamMissing = 4683, QX_UnitsVary = 4685, QX_UnitsWarning = 4686,
                  QX_NamesVary = 4687, QX_NamesAdvice = 4688, QX_DataTypeMissing = 5171, QX_AddDataTypes = 5173,
                  QX_SkipEmpty = 4154, QX_AddParameters = 5174, QX_TargetDatabase = 2361, QX_NotAdded = 5169,
                  QX_ReallyContinue = 5172, QX_CsvFilter = 4690;
// Index of the head picture in MethodImages48, a different image list from the one PropertyPicture
// uses.
constexpr int kMethodPicture = 79;

// Gives an empty pixmap while the global image lists do not exist, so the dialog can be built
// without them.
QPixmap PropertyPicture(qint32 AIndex) {
  if (!GLOBAL_Images) return {};
  return GLOBAL_Images->VIL_PropertyImages_Classic.Pixmap(AIndex);
}

QLabel* PictureLabel(QWidget* parent, qint32 AIndex) {
  auto* l = new QLabel(parent);
  l->setPixmap(PropertyPicture(AIndex));
  l->setFixedSize(18, 18);
  return l;
}

}  // namespace

// The rows and the legend both take their picture from here, which keeps them in step. The numbers
// index VIL_PropertyImages_Classic; a kind not listed gives -1.
qint32 DataTypeDiffImage(int ADiffType) {
  switch (ADiffType) {
    case measdtdt_DataTypeMissing: return 122;
    case measdtdt_ParameterMissing: return 110;
    case measdtdt_ParameterUnitDiff: return 93;
    case measdtdt_ParameterLongNameDiff: return 420;
    default: return -1;
  }
}

TDlg_ShowDataTypeDiffs::TDlg_ShowDataTypeDiffs(QWidget* AOwner) : TQuarloSubForm(AOwner) {
  setObjectName(QStringLiteral("Dlg_ShowDataTypeDiffs"));
  auto* layout = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  MethodIcon = new QLabel(this);
  if (GLOBAL_Images) MethodIcon->setPixmap(GLOBAL_Images->MethodImages48.Pixmap(kMethodPicture));
  MethodIcon->setFixedSize(52, 52);
  LBHelp = new QLabel(this);
  LBHelp->setWordWrap(true);
  head->addWidget(MethodIcon);
  head->addWidget(LBHelp, 1);
  layout->addLayout(head);

  LV = new QTreeWidget(this);
  LV->setObjectName(QStringLiteral("LV"));
  LV->setColumnCount(4);
  LV->setRootIsDecorated(false);
  LV->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LV->setSelectionMode(QAbstractItemView::SingleSelection);
  LV->setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }"));
  LV->header()->setStretchLastSection(true);
  LV->setColumnWidth(0, 44);
  LV->setColumnWidth(1, 180);
  LV->setColumnWidth(2, 180);
  layout->addWidget(LV, 1);

  auto* legend = new QGridLayout;
  LIm1 = PictureLabel(this, DataTypeDiffImage(measdtdt_ParameterMissing));
  LL1 = new QLabel(this);
  LIm2 = PictureLabel(this, DataTypeDiffImage(measdtdt_ParameterUnitDiff));
  LL2 = new QLabel(this);
  LT2 = new QLabel(this);
  LIm3 = PictureLabel(this, DataTypeDiffImage(measdtdt_ParameterLongNameDiff));
  LL3 = new QLabel(this);
  LT3 = new QLabel(this);
  LIm4 = PictureLabel(this, DataTypeDiffImage(measdtdt_DataTypeMissing));
  LL4 = new QLabel(this);
  for (QLabel* t : {LT2, LT3}) {
    t->setWordWrap(true);
    t->setIndent(4);
  }
  // A picture and its title share a row, since row moves on only after the title; the advice texts
  // take a row of their own in column 1. This gives 0 missing data type, 1 missing parameter, 2
  // units, 3 their warning, 4 names, 5 their advice.
  int row = 0;
  legend->addWidget(LIm4, row, 0);
  legend->addWidget(LL4, row++, 1);
  legend->addWidget(LIm1, row, 0);
  legend->addWidget(LL1, row++, 1);
  legend->addWidget(LIm2, row, 0);
  legend->addWidget(LL2, row++, 1);
  legend->addWidget(LT2, row++, 1);
  legend->addWidget(LIm3, row, 0);
  legend->addWidget(LL3, row++, 1);
  legend->addWidget(LT3, row++, 1);
  legend->setColumnStretch(1, 1);
  layout->addLayout(legend);

  Bevel1 = new TQuarloBevel(this);
  layout->addWidget(Bevel1);
  CBAddDataTypes = new TQuarloCheckBox(this);
  CBAddParameters = new TQuarloCheckBox(this);
  CBSkipEmptyDataTypes = new TQuarloCheckBox(this);
  for (TQuarloCheckBox* b : {CBAddDataTypes, CBAddParameters, CBSkipEmptyDataTypes}) layout->addWidget(b);

  auto* buttons = new QHBoxLayout;
  ButtonHelp = new TQuarloButton(this);
  ButtonSave = new TQuarloButton(this);
  ButtonOK = new TQuarloButton(this);
  ButtonCancel = new TQuarloButton(this);
  buttons->addWidget(ButtonHelp);
  buttons->addWidget(ButtonSave);
  buttons->addStretch(1);
  buttons->addWidget(ButtonOK);
  buttons->addWidget(ButtonCancel);
  layout->addLayout(buttons);
  ButtonOK->setDefault(true);
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { ButtonHelpClick(); });
  QuarloConnect(ButtonSave, &QPushButton::clicked, this, [this] { ButtonSaveClick(); });
  resize(720, 520);
  // Has to come last, as it sets texts on nearly all the widgets created above.
  FormCreate();
}

// Sets the texts that do not depend on the list. ShowDiffs later replaces the four legend titles
// by titles with counts, and ExecuteShowDataTypeDiffsDialog extends the head text by the target's
// name, so calling this again afterwards would lose both.
void TDlg_ShowDataTypeDiffs::FormCreate() {
  setWindowTitle(ResStr(QX_Caption));
  ButtonOK->setText(ResStr(QX_Proceed));
  ButtonCancel->setText(ResStr(QX_Cancel));
  ButtonHelp->setText(ResStr(QX_Help));
  ButtonSave->setText(ResStr(QX_Save));
  LBHelp->setText(ResStr(QX_Variations));
  LV->setHeaderLabels({ResStr(QX_Type), ResStr(QX_DataType), ResStr(QX_Parameter), ResStr(QX_TargetDifference)});
  LL1->setText(ResStr(QX_ParamMissing));
  LL2->setText(ResStr(QX_UnitsVary));
  LT2->setText(ResStr(QX_UnitsWarning));
  LL3->setText(ResStr(QX_NamesVary));
  LT3->setText(ResStr(QX_NamesAdvice));
  LL4->setText(ResStr(QX_DataTypeMissing));
  CBAddDataTypes->setText(ResStr(QX_AddDataTypes));
  CBSkipEmptyDataTypes->setText(ResStr(QX_SkipEmpty));
  CBAddParameters->setText(ResStr(QX_AddParameters));
}

void TDlg_ShowDataTypeDiffs::ShowDiffs() {
  // The counters and rows start afresh, so the method can be called again after DataTypeDiffs was
  // changed. With a null list all counts stay 0 and OK is enabled.
  CMissingDataTypes = CMissingParams = CUnit = CName = 0;
  // Holds back repainting while the rows are added, which matters for long lists.
  LV->setUpdatesEnabled(false);
  LV->clear();
  if (DataTypeDiffs) {
    for (TGClass_MeasurementDataTypeDiff* d : ItemsOf<TGClass_MeasurementDataTypeDiff>(DataTypeDiffs)) {
      auto* item = new QTreeWidgetItem(LV);
      item->setIcon(0, QIcon(PropertyPicture(DataTypeDiffImage(d->DataTypeDiffType()))));
      item->setText(1, d->DataTypeName());
      item->setText(2, d->SourceParameterName());
      item->setText(3, d->DiffDescription());
      // A difference of another kind still gets its row but is counted nowhere, so it neither
      // blocks OK nor enables a box.
      switch (d->DataTypeDiffType()) {
        case measdtdt_DataTypeMissing: ++CMissingDataTypes; break;
        case measdtdt_ParameterMissing: ++CMissingParams; break;
        case measdtdt_ParameterUnitDiff: ++CUnit; break;
        case measdtdt_ParameterLongNameDiff: ++CName; break;
      }
    }
  }
  LV->setUpdatesEnabled(true);
  // Puts the count behind the legend text: 3 missing parameters give the text followed by " (3)".
  const auto counted = [](quint16 msg, qint32 count) {
    return ResStr(msg) + QStringLiteral(" (") + QString::number(count) + u')';
  };
  LL4->setText(counted(QX_DataTypeMissing, CMissingDataTypes));
  LL1->setText(counted(QX_ParamMissing, CMissingParams));
  LL2->setText(counted(QX_UnitsVary, CUnit));
  LL3->setText(counted(QX_NamesVary, CName));
  LL4->setEnabled(CMissingDataTypes > 0);
  CBAddDataTypes->setEnabled(CMissingDataTypes > 0);
  // What is missing is added by default: the box starts ticked if there is something to add, and
  // is unticked and disabled otherwise.
  CBAddDataTypes->setChecked(CMissingDataTypes > 0);
  LL1->setEnabled(CMissingParams > 0);
  CBAddParameters->setEnabled(CMissingParams > 0);
  CBAddParameters->setChecked(CMissingParams > 0);
  LL2->setEnabled(CUnit > 0);
  LT2->setEnabled(CUnit > 0);
  LL3->setEnabled(CName > 0);
  LT3->setEnabled(CName > 0);
  // A single unit difference disables OK, whatever the boxes say; differences in names do not.
  ButtonOK->setEnabled(CUnit == 0);
}

void TDlg_ShowDataTypeDiffs::ButtonOKClick() {
  bool loss = false;
  // Sets or clears one flag. With a count of 0 the flag is set although the box is unticked, as
  // nothing can be lost. With 3 missing parameters and the box unticked the flag is cleared and
  // loss becomes true, which leads to the question below.
  const auto choose = [&](qint32 count, TQuarloCheckBox* box, TAddObjectOptions option) {
    if (count < 1 || box->isChecked()) {
      AddObjectOptions |= option;
    } else {
      AddObjectOptions &= ~option;
      loss = true;
    }
  };
  choose(CMissingDataTypes, CBAddDataTypes, MeasurementOption_AddMissingDataTypes);
  choose(CMissingParams, CBAddParameters, MeasurementOption_AddMissingMesParameters);
  // Skipping empty data types is a free choice and takes no part in the loss question.
  if (CBSkipEmptyDataTypes->isChecked()) AddObjectOptions |= MeasurementOption_SkipEmptyDataTypes;
  if (loss) {
    const QString text = ResStr(QX_NotAdded) + QStringLiteral("\r\n\r\n") + ResStr(QX_ReallyContinue);
    // No is the default button, so a hasty Enter does not accept the loss. On any answer but Yes
    // the dialog stays open and the ticks can be changed.
    if (AskMessage(text, ResStr(QX_Caption), MsgDlgButtons({mbYes, mbNo}), mbNo, mtWarning) != mrYes) return;
  }
  done(QDialog::Accepted);
}

// Saving is possible while unit differences block OK, so the list can be kept and worked through
// elsewhere. The columns are separated by the list separator of the current format settings.
void TDlg_ShowDataTypeDiffs::ButtonSaveClick() {
  if (!DataTypeDiffs) return;
  QString fileName;
  if (!SaveFileDialogFilter(ResStr(QX_CsvFilter), fileName, QString(), false)) return;
  SaveDataTypeDiffs(fileName, *DataTypeDiffs, FormatSettings().ListSeparator);
}

void TDlg_ShowDataTypeDiffs::CallHelp() { RequestHelpTopic(GetHelpID()); }

bool ExecuteShowDataTypeDiffsDialog(TGClass_MeasurementDataTypeDiffs& ADiffs, const QString& ATargetDatabaseName,
                                    TAddObjectOptions& AAddObjectOptions, QWidget* AOwner) {
  // Without an owner the active window takes its place, as happens for calls through the
  // registered name.
  TDlg_ShowDataTypeDiffs dialog(AOwner ? AOwner : QApplication::activeWindow());
  dialog.MoveToParentCenter();
  dialog.DataTypeDiffs = &ADiffs;
  dialog.ShowDiffs();
  QString target = ResStr(QX_TargetDatabase);
  // Adds the colon only where the text does not end in one already, so the name is never preceded
  // by two.
  if (!target.endsWith(u':')) target += u':';
  dialog.LBHelp->setText(ResStr(QX_Variations) + QStringLiteral(" - ") + target + u' ' + ATargetDatabaseName);
  // The dialog starts from the caller's flags, and OK touches just the three it knows; all others
  // come back as they were.
  dialog.AddObjectOptions = AAddObjectOptions;
  if (dialog.exec() != QDialog::Accepted) return false;
  AAddObjectOptions = dialog.AddObjectOptions;
  return true;
}

// Call this before the check asks for the dialog by name. The registered function passes no owner
// and returns the dialog's result, true for proceeding.
void RegisterDataTypeDiffsDialog() {
  SetNamedDialog(QLatin1String(kShowDataTypeDiffsDialogName),
                 [](TGClass_MeasurementDataTypeDiffs& ADiffs, const QString& AName, TAddObjectOptions& AOptions) {
                   return ExecuteShowDataTypeDiffsDialog(ADiffs, AName, AOptions);
                 });
}
