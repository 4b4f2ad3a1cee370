/*
 * Chooses the formulas for a calculation run of the measurement editor and hands them back as
 * copies in two collections. Showing the dialog fills the tree from SysDataType and the
 * single-formula fields from the settings stored under the data type's descriptor. The radio
 * buttons pick the mode, and UpdateControls derives from it what is enabled. ButtonOKClick puts
 * the ticked or typed formulas into CalcFormulas and active ones of the data type into
 * SystemFormulas. FInFill mutes the change handlers while code, not the user, sets the controls.
 */
#include "gui/exchange/Dlg_MesEdit_CalcFormulas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/EXT_INIT.h"
#include "base/Quarlo.Dialogs.h"
#include "base/Quarlo.Text.h"
#include "exchange/import/TG_MesEditOptions.h"
#include "measurements/TG_MeasurementDataType.h"
#include "objectmodel/TG_StringResources.h"
#include "tables/TG_CalcFormula.h"
#include "tables/TG_FieldDefs.h"
#include "ui/DLG_EditMakro.h"
#include "ui/Quarlo.Controls.h"
#include "ui/Quarlo.EditControls.h"
#include "ui/QuarloHelp.h"
#include "ui/QuarloImages.h"

namespace {
constexpr quint16 QX_Caption = 6295, QX_Selected = 8720, QX_Single = 7988, QX_SubTypes = 4473, QX_Available = 7991,
                  QX_TargetField = 5050, QX_Name = 2051, QX_Formula = 6948, QX_Condition = 1948,
                  QX_OnlyActive = 7990, QX_Overwrite = 6486, QX_OnlyComplete = 6485, QX_Text = 6187,
                  QX_Apply = 2086, QX_RecordsFor = 8823, QX_AllVisible = 8824, QX_AllSelected = 8825,
                  QX_NoneTicked = 8822, QX_NoDestination = 8826, QX_NoFormula = 8827, QX_DestinationUsed = 10429,
                  QX_OK = 1651, QX_Cancel = 1652, QX_Help = 2684;
// The sample name, date and time fields ahead of the parameters in a data type's field list.
constexpr TLTO_BuildFieldListOptions kWithSampleFields = 1u << 8;
constexpr int kFormulaRole = Qt::UserRole + 1, kImageRole = Qt::UserRole + 2;

// One replacement editor shared by all instances of the dialog. It starts as an empty function,
// which ButtonFormulaClick takes as the sign to open the built-in macro editor.
std::function<bool(TGClass_CalcFormula&, const QString&, QString&)>& FormulaEditor() {
  static std::function<bool(TGClass_CalcFormula&, const QString&, QString&)> editor;
  return editor;
}

QIcon ImageIcon(int AIndex) { return PropertyImages ? PropertyImages->Icon(AIndex) : QIcon(); }

// The number is kept beside the icon because a QIcon cannot be asked which image it came from.
void SetItemImage(QTreeWidgetItem* AItem, int AIndex) {
  AItem->setIcon(0, ImageIcon(AIndex));
  AItem->setData(0, kImageRole, AIndex);
}

// The formula text as shown: the data type's "descriptor:" prefixes and every "$" removed.
QString ShownFormulaText(const QString& AText, const QString& ADescriptor) {
  // With the descriptor "GW" the text "gw:$A + GW:$B" is shown as "A + B". This is for display
  // only; the formula object keeps its full text.
  QString s = AText;
  // An empty descriptor would leave ":" as the pattern and strip every colon from the formula. The
  // escape keeps characters such as "." or "(" in a descriptor from acting as pattern syntax.
  if (!ADescriptor.isEmpty())
    s.remove(QRegularExpression(QRegularExpression::escape(ADescriptor + u':'),
                                QRegularExpression::CaseInsensitiveOption));
  s.remove(u'$');
  return s;
}

// Destination entries carry the field name in brackets after the display text: "pH value [PH]"
// stands for the field "PH", the form in which formulas name their destination.
QString Bracketed(const QString& AEntry) { return ExtractLastBracketed(AEntry, u'[', u']'); }

void WriteSection(TGClass_MeasurementDataType* AType, const char* AName, const QString& AValue) {
  RegWriteString(MesEditRegistryKey, AType->Descriptor(), QString::fromLatin1(AName), AValue);
}
// Take care with literals: a plain "text" passed as the value would pick this overload, because a
// pointer converts to bool ahead of the conversion to QString. Pass a QString to store text.
void WriteSection(TGClass_MeasurementDataType* AType, const char* AName, bool AValue) {
  RegWriteBool(MesEditRegistryKey, AType->Descriptor(), QString::fromLatin1(AName), AValue);
}
}  // namespace

void TDlg_MesEdit_CalcFormulas::SetFormulaEditor(
    std::function<bool(TGClass_CalcFormula&, const QString&, QString&)> AEditor) {
  // Setting an empty function brings the built-in editor back.
  FormulaEditor() = std::move(AEditor);
}

TDlg_MesEdit_CalcFormulas::TDlg_MesEdit_CalcFormulas(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("Dlg_MesEdit_CalcFormulas"));
  setWindowTitle(ResStr(QX_Caption));
  auto* layout = new QVBoxLayout(this);
  RBSelected = new QRadioButton(ResStr(QX_Selected), this);
  RBSingle = new QRadioButton(ResStrUpperFirst(QX_Single), this);
  RBSubTypes = new QRadioButton(ResStr(QX_SubTypes), this);
  // Checked before the toggled handlers are connected, so no fill runs while the data types are
  // still unset.
  RBSelected->setChecked(true);
  for (QRadioButton* b : {RBSelected, RBSingle, RBSubTypes}) layout->addWidget(b);

  GBAvailable = new QGroupBox(ResStrUpperFirst(QX_Available), this);
  auto* available = new QVBoxLayout(GBAvailable);
  SysFormualsList = new QTreeWidget(GBAvailable);
  SysFormualsList->setHeaderLabels({ResStr(QX_TargetField), ResStr(QX_Name), ResStr(QX_Formula), ResStr(QX_Condition)});
  for (int c = 0; c < 4; ++c) SysFormualsList->setColumnWidth(c, 180);
  SysFormualsList->setMinimumHeight(140);
  available->addWidget(SysFormualsList);
  auto* legend = new QHBoxLayout;
  CBOnlyActive = new TQuarloCheckBox(GBAvailable);
  CBOnlyActive->setText(ResStr(QX_OnlyActive));
  legend->addWidget(CBOnlyActive);
  legend->addStretch(1);
  LBLegendImage = new QLabel(GBAvailable);
  LBLegendImage->setPixmap(ImageIcon(MesEditCalcImageOverwrite).pixmap(16, 16));
  LBLegend = new QLabel(QStringLiteral("= ") + ResStr(QX_Overwrite), GBAvailable);
  legend->addWidget(LBLegendImage);
  legend->addWidget(LBLegend);
  available->addLayout(legend);
  layout->addWidget(GBAvailable, 1);

  GBSingle = new QGroupBox(ResStrUpperFirst(QX_Single), this);
  auto* single = new QGridLayout(GBSingle);
  LBDestination = new QLabel(ResStrColon(QX_TargetField), GBSingle);
  CBDestination = new QComboBox(GBSingle);
  IMDestination = new QLabel(GBSingle);
  IMDestination->setFixedWidth(18);
  LBDestination->setBuddy(CBDestination);
  single->addWidget(LBDestination, 0, 0);
  single->addWidget(CBDestination, 0, 1);
  single->addWidget(IMDestination, 0, 2);
  LBFormula = new QLabel(ResStrColon(QX_Formula), GBSingle);
  EDFormula = new TQuarloEdit(GBSingle);
  BTFormula = new QToolButton(GBSingle);
  BTFormula->setText(QStringLiteral("…"));
  BTFormula->setFocusPolicy(Qt::StrongFocus);
  LBFormula->setBuddy(EDFormula);
  single->addWidget(LBFormula, 1, 0);
  single->addWidget(EDFormula, 1, 1);
  single->addWidget(BTFormula, 1, 2);
  LBCondition = new QLabel(ResStrColon(QX_Condition), GBSingle);
  EDCondition = new TQuarloEdit(GBSingle);
  LBCondition->setBuddy(EDCondition);
  single->addWidget(LBCondition, 2, 0);
  single->addWidget(EDCondition, 2, 1);
  CBOverwrite = new TQuarloCheckBox(GBSingle);
  CBOverwrite->setText(ResStr(QX_Overwrite));
  CBOnlyComplete = new TQuarloCheckBox(GBSingle);
  CBOnlyComplete->setText(ResStr(QX_OnlyComplete));
  CBOnlyComplete->setChecked(true);
  CBText = new TQuarloCheckBox(GBSingle);
  CBText->setText(ResStr(QX_Text));
  single->addWidget(CBOverwrite, 3, 1);
  single->addWidget(CBOnlyComplete, 4, 1);
  single->addWidget(CBText, 5, 1);
  BTApply = new TQuarloButton(GBSingle);
  BTApply->setText(ResStr(QX_Apply));
  BTApply->setAutoDefault(false);
  single->addWidget(BTApply, 6, 1, Qt::AlignLeft);
  layout->addWidget(GBSingle);

  GBRecords = new QGroupBox(ResStr(QX_RecordsFor), this);
  auto* records = new QHBoxLayout(GBRecords);
  // Radio buttons exclude each other within one parent. With GBRecords as parent this pair is
  // independent of the three mode buttons, whose parent is the dialog.
  RBAllVisible = new QRadioButton(ResStr(QX_AllVisible), GBRecords);
  RBAllSelected = new QRadioButton(ResStr(QX_AllSelected), GBRecords);
  RBAllVisible->setChecked(true);
  records->addWidget(RBAllVisible);
  records->addWidget(RBAllSelected);
  records->addStretch(1);
  layout->addWidget(GBRecords);

  auto* buttons = new QHBoxLayout;
  ButtonHelp = new TQuarloButton(this);
  ButtonHelp->setText(ResStr(QX_Help));
  ButtonHelp->setAutoDefault(false);
  buttons->addWidget(ButtonHelp);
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

  QuarloConnect(ButtonOK, &QPushButton::clicked, this, &TDlg_MesEdit_CalcFormulas::ButtonOKClick);
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { RequestHelpTopic(GetHelpID()); });
  // A change of mode fires toggled twice, once for the button going off and once for the one going
  // on. Only the second is acted on, so the tree is rebuilt once; the rebuild is needed because
  // check boxes exist only in the selected mode.
  for (QRadioButton* b : {RBSelected, RBSingle, RBSubTypes})
    QuarloConnect(b, &QRadioButton::toggled, this, [this](bool AOn) {
      if (!AOn || FInFill) return;
      FillFormulaTree();
      UpdateControls();
    });
  // The refill drops the current item without a signal. Apply needs no update for that: this box
  // is enabled only in the selected mode, where Apply is off.
  QuarloConnect(CBOnlyActive, &QCheckBox::clicked, this, [this] { FillFormulaTree(); });
  QuarloConnect(SysFormualsList, &QTreeWidget::currentItemChanged, this, [this] {
    if (!FInFill) UpdateControls();
  });
  QuarloConnect(CBDestination, &QComboBox::currentIndexChanged, this, [this] {
    if (!FInFill) UpdateControls();
  });
  QuarloConnect(BTApply, &QPushButton::clicked, this, &TDlg_MesEdit_CalcFormulas::ApplySelectedFormula);
  QuarloConnect(BTFormula, &QToolButton::clicked, this, &TDlg_MesEdit_CalcFormulas::ButtonFormulaClick);
  // Room for the four columns of 180 plus 24, 744 in all. It has to be set before adjustSize and
  // sizeHint, which then make it part of the dialog's minimum size.
  SysFormualsList->setMinimumWidth(4 * 180 + 24);
  adjustSize();
  setMinimumSize(sizeHint());
}

// Has to run after SysDataType is set and before the dialog is shown, since showing only reads the
// list. While the list is empty, ValidateDestination accepts each destination.
void TDlg_MesEdit_CalcFormulas::PrepareDestFieldList() {
  FDestFieldList.clear();
  if (!SysDataType || !SysDataType->CalcFormulas()) return;
  // Inactive formulas do not reserve their field. Active formulas for PH, O2 and PH again give the
  // list O2, PH.
  for (TGClass_CalcFormula* f : ItemsOf<TGClass_CalcFormula>(SysDataType->CalcFormulas()))
    if (f->Active() && !FDestFieldList.contains(f->Destination())) FDestFieldList << f->Destination();
  FDestFieldList.sort();
}

TGClass_CalcFormula* TDlg_MesEdit_CalcFormulas::FormulaOf(QTreeWidgetItem* AItem) const {
  return AItem ? static_cast<TGClass_CalcFormula*>(AItem->data(0, kFormulaRole).value<void*>()) : nullptr;
}

void TDlg_MesEdit_CalcFormulas::FillFormulaTree() {
  // Clearing and filling would otherwise emit currentItemChanged and run UpdateControls on a
  // half-built tree. A rebuild also loses the ticks and the current item.
  const QSignalBlocker block(SysFormualsList);
  SysFormualsList->setUpdatesEnabled(false);
  SysFormualsList->clear();
  if (SysDataType) {
    auto* root = new QTreeWidgetItem(SysFormualsList);
    // The name comes from DataType when it is set, while the formulas below come from SysDataType.
    root->setText(0, DataType ? DataType->GetDisplayNameIPLocalized() : SysDataType->GetDisplayNameIPLocalized());
    SetItemImage(root, MesEditCalcImageRoot);
    const bool checks = RBSelected->isChecked();
    const QString descriptor = DataType ? DataType->Descriptor() : QString();
    if (SysDataType->CalcFormulas())
      for (TGClass_CalcFormula* f : ItemsOf<TGClass_CalcFormula>(SysDataType->CalcFormulas())) {
        // Such a formula gets no node and cannot be ticked. If it is active, ButtonOKClick still
        // passes it on in SystemFormulas, because it finds no ticked node for it.
        if (f->ExecuteOnDuplicate()) continue;
        if (!f->Active() && CBOnlyActive->isChecked()) continue;
        auto* node = new QTreeWidgetItem(root);
        // The raw field name stays when DataType is unset or does not know the field. Otherwise
        // the long name is cut at its first bracket and loses trailing spaces: "pH value [PH]"
        // becomes "pH value".
        QString target = f->Destination();
        if (DataType && DataType->MESPARAM_DATTYPE_FindFieldDef(f->Destination())) {
          target = DataType->MESPARAM_DATTYPE_FindFieldDef(f->Destination())->Field_Long();
          const qsizetype bracket = target.indexOf(u'[');
          if (bracket >= 0) target = target.left(bracket);
          while (target.endsWith(u' ')) target.chop(1);
        }
        node->setText(0, target);
        node->setText(1, f->Name());
        node->setText(2, ShownFormulaText(f->Formula(), descriptor));
        node->setText(3, ShownFormulaText(f->Condition(), descriptor));
        SetItemImage(node, f->Overwrite() ? MesEditCalcImageOverwrite : MesEditCalcImageFormula);
        // Not owned: the node points at the formula inside SysDataType, which has to outlive the
        // tree's contents. ButtonOKClick also uses this pointer to match formulas to nodes.
        node->setData(0, kFormulaRole, QVariant::fromValue<void*>(f));
        if (checks) node->setCheckState(0, Qt::Unchecked);
      }
    root->setExpanded(true);
  }
  SysFormualsList->setUpdatesEnabled(true);
}

QString TDlg_MesEdit_CalcFormulas::ChosenDestination() const {
  return CBDestination->currentIndex() < 0 ? QString() : Bracketed(CBDestination->currentText());
}

// Compares the bracketed names exactly, including letter case, and takes the first match. A field
// that is not offered gives index -1, which clears the choice rather than leaving the previous
// one.
void TDlg_MesEdit_CalcFormulas::SelectDestination(const QString& AFieldName) {
  int found = -1;
  for (int i = 0; i < CBDestination->count() && found < 0; ++i)
    if (Bracketed(CBDestination->itemText(i)) == AFieldName) found = i;
  CBDestination->setCurrentIndex(found);
}

// Returns false only when an active formula of the data type already writes the chosen field. No
// choice counts as valid here; ButtonOKClick reports it with a message instead. The ImageIndex
// property repeats the shown image as a number, -1 for none.
bool TDlg_MesEdit_CalcFormulas::ValidateDestination() {
  const QString field = ChosenDestination();
  const bool used = !field.isEmpty() && FDestFieldList.contains(field);
  if (used) {
    IMDestination->setPixmap(ImageIcon(MesEditCalcImageWarning).pixmap(16, 16));
    IMDestination->setProperty("ImageIndex", MesEditCalcImageWarning);
    IMDestination->setToolTip(ResStr(QX_DestinationUsed));
    CBDestination->setToolTip(ResStr(QX_DestinationUsed));
  } else {
    IMDestination->clear();
    IMDestination->setProperty("ImageIndex", -1);
    IMDestination->setToolTip(QString());
    CBDestination->setToolTip(QString());
  }
  return !used;
}

void TDlg_MesEdit_CalcFormulas::UpdateControls() {
  const bool single = RBSingle->isChecked();
  GBSingle->setEnabled(single);
  CBOnlyActive->setEnabled(RBSelected->isChecked());
  BTApply->setEnabled(single && FormulaOf(SysFormualsList->currentItem()) != nullptr);
  const bool valid = ValidateDestination();
  // The check blocks OK only in the single mode. There the active formulas are handed over along
  // with the typed one, so a used destination would be written by two formulas. In the other modes
  // the warning image is still refreshed but has no effect.
  ButtonOK->setEnabled(!single || valid);
}

void TDlg_MesEdit_CalcFormulas::showEvent(QShowEvent* Event) {
  TQuarloDlgForm::showEvent(Event);
  ShowFormulas();
}

void TDlg_MesEdit_CalcFormulas::ShowFormulas() {
  if (!DataType) return;
  // Filling the combo box changes its index several times. The handlers stay quiet until all
  // fields are set, then UpdateControls runs once.
  FInFill = true;
  FillFormulaTree();
  // Hiding does not uncheck the button, which is why ButtonOKClick tests its visibility as well.
  RBSubTypes->setVisible(DataType->INFO_HasSubDataTypes());
  CBDestination->clear();
  QStringList fields;
  DataType->FIELDDEFS_GetFieldNames(fields, kWithSampleFields | LtoBit(lbtvo_WithoutReadOnlyField));
  fields.sort(Qt::CaseInsensitive);
  CBDestination->addItems(fields);
  const QString section = DataType->Descriptor();
  EDFormula->setText(RegReadString(MesEditRegistryKey, section, QStringLiteral("CalcFormula"), QString()));
  EDCondition->setText(RegReadString(MesEditRegistryKey, section, QStringLiteral("CalcCondition"), QString()));
  // Needs the list filled above. A stored field that the data type no longer offers leaves the
  // destination empty.
  SelectDestination(RegReadString(MesEditRegistryKey, section, QStringLiteral("CalcDestination"), QString()));
  CBOverwrite->setChecked(RegReadBool(MesEditRegistryKey, section, QStringLiteral("CalcOverwrite"), false));
  CBOnlyComplete->setChecked(RegReadBool(MesEditRegistryKey, section, QStringLiteral("CalcOnlyComplete"), true));
  CBText->setChecked(RegReadBool(MesEditRegistryKey, section, QStringLiteral("CalcText"), false));
  FInFill = false;
  UpdateControls();
}

// Copies the tree's current formula into the single-formula fields as a starting point. If that
// formula is active, its destination is normally in FDestFieldList, so the warning appears and OK
// stays off until another destination is chosen.
void TDlg_MesEdit_CalcFormulas::ApplySelectedFormula() {
  TGClass_CalcFormula* f = FormulaOf(SysFormualsList->currentItem());
  if (!f) return;
  FInFill = true;
  SelectDestination(f->Destination());
  EDCondition->setText(f->Condition());
  // Taken from the formula object, not from the tree column, whose text has lost its prefixes and
  // "$" signs.
  EDFormula->setText(f->Formula());
  CBOverwrite->setChecked(f->Overwrite());
  CBOnlyComplete->setChecked(f->OnlyComplete());
  CBText->setChecked(f->ProvideText());
  FInFill = false;
  UpdateControls();
}

void TDlg_MesEdit_CalcFormulas::ButtonFormulaClick() {
  if (!DataType) return;
  TQuarloPtr<TGClass_CalcFormula> formula = TGClass_CalcFormula::CreateRoot();
  // Puts the temporary formula under DataType while the editor is open. The link is taken off
  // again before the formula is released at the end of the method.
  formula->ParentQuarlo = DataType;
  // The editor works on this copy, so a cancelled edit leaves the field as it was.
  QString text = EDFormula->text();
  bool confirmed = false;
  if (FormulaEditor()) confirmed = FormulaEditor()(*formula, ResStr(QX_Formula), text);
  else confirmed = EditMakroFormula(formula.get(), 2, ResStr(QX_Formula), tedmt_formel, text, GetCenterPos());
  formula->ParentQuarlo = nullptr;
  if (confirmed) EDFormula->setText(text);
}

void TDlg_MesEdit_CalcFormulas::ButtonOKClick() {
  // OK can be pressed again after one of the messages below, when SystemFormulas may already hold
  // copies. Without emptying it first they would be added twice. CalcFormulas needs no such step:
  // a message appears only while nothing has been added to it.
  if (SystemFormulas) SystemFormulas->FreeAll();
  // For the subordinate data types nothing is collected here; the dialog closes with
  // SystemFormulas emptied and the button's state as the answer.
  if (RBSubTypes->isChecked() && RBSubTypes->isVisible()) {
    accept();
    return;
  }
  if (RBSelected->isChecked()) {
    QTreeWidgetItem* root = SysFormualsList->topLevelItemCount() ? SysFormualsList->topLevelItem(0) : nullptr;
    QHash<TGClass_CalcFormula*, QTreeWidgetItem*> nodes;
    // Maps each listed formula to its node. The loop below walks the data type's formulas instead
    // of the nodes, so that formulas without a node are considered too.
    for (int i = 0; root && i < root->childCount(); ++i) nodes.insert(FormulaOf(root->child(i)), root->child(i));
    if (SysDataType && SysDataType->CalcFormulas())
      for (TGClass_CalcFormula* f : ItemsOf<TGClass_CalcFormula>(SysDataType->CalcFormulas())) {
        QTreeWidgetItem* node = nodes.value(f);
        // Say A is ticked, B is active but not ticked, and C is neither. A goes to CalcFormulas, B
        // to SystemFormulas, and C is left out. A ticked formula does not go to SystemFormulas,
        // even if it is active.
        if (node && node->checkState(0) == Qt::Checked) {
          if (CalcFormulas) {
            TGClass_CalcFormula* copy = CalcFormulas->AddCalcFormula();
            copy->AssignClass(f);
            // Comes after AssignClass so that the copy ends up active even when the ticked formula
            // is inactive in the data type.
            copy->SetActive(true);
          }
        } else if (f->Active() && SystemFormulas) {
          SystemFormulas->AddCalcFormula()->AssignClass(f);
        }
      }
    if (CalcFormulas && CalcFormulas->ItemCount() > 0) {
      if (DataType) WriteSection(DataType, "CalcSingleFormula", false);
      accept();
    } else {
      ShowMessageRes(QX_NoneTicked, QX_Caption, mtInformation);
    }
    return;
  }
  // One formula typed in.
  const QString destination = ChosenDestination();
  // Trimmed first, so a formula of blanks counts as missing.
  const QString formulaText = EDFormula->text().trimmed();
  if (destination.isEmpty()) {
    ShowMessageRes(QX_NoDestination, QX_Caption, mtInformation);
    return;
  }
  if (formulaText.isEmpty()) {
    ShowMessageRes(QX_NoFormula, QX_Caption, mtInformation);
    return;
  }
  if (!CalcFormulas) return;
  TGClass_CalcFormula* f = CalcFormulas->AddCalcFormula();
  f->SetActive(true);
  f->SetFormula(formulaText);
  f->SetDestination(destination);
  f->SetCondition(EDCondition->text().trimmed());
  f->SetOverwrite(CBOverwrite->isChecked());
  f->SetOnlyComplete(CBOnlyComplete->isChecked());
  f->SetProvideText(CBText->isChecked());
  if (DataType) {
    // The stored values are read back from the new formula, so the settings match what is handed
    // to the editor. They fill the fields the next time this data type is shown.
    WriteSection(DataType, "CalcFormula", f->Formula());
    WriteSection(DataType, "CalcCondition", f->Condition());
    WriteSection(DataType, "CalcDestination", f->Destination());
    WriteSection(DataType, "CalcOverwrite", f->Overwrite());
    WriteSection(DataType, "CalcOnlyComplete", f->OnlyComplete());
    WriteSection(DataType, "CalcText", f->ProvideText());
    // Records that the last confirmed choice was a typed formula; confirming ticked formulas
    // stores false.
    WriteSection(DataType, "CalcSingleFormula", true);
  }
  // The active formulas go along with the typed one, including those the tree leaves out. This is
  // reached only after the input checks, so a rejected OK adds nothing.
  if (SysDataType && SysDataType->CalcFormulas() && SystemFormulas)
    for (TGClass_CalcFormula* s : ItemsOf<TGClass_CalcFormula>(SysDataType->CalcFormulas()))
      if (s->Active()) SystemFormulas->AddCalcFormula()->AssignClass(s);
  accept();
}
