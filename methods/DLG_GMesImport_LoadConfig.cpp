#include "methods/DLG_GMesImport_LoadConfig.h"

#include <algorithm>
#include <utility>
#include "methods/MethodFormParts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "exchange/import/TG_GMesImport.h"
#include "frames/elements/FRM_ValueDialogs.h"
#include "objectmodel/TG_StringResources.h"
#include "platform/DateTime.h"
#include "ui/Quarlo.FrameControls.h"
#include "ui/QuarloFocusEntry.h"
#include "ui/QuarloGuardedCalls.h"

// --- the dialog

TDLG_GMesImport_LoadConfig::TDLG_GMesImport_LoadConfig(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("DLG_GMesImport_LoadConfig"));
  auto* top = new QVBoxLayout(this);
  GB = new QGroupBox(this);
  auto* boxes = new QVBoxLayout(GB);
  for (QCheckBox** cb : {&CBDataSource, &CBMespoint, &CBParameter, &CBExecute}) {
    *cb = new QCheckBox(GB);
    (*cb)->setChecked(true);
    boxes->addWidget(*cb);
  }
  top->addWidget(GB);
  top->addLayout(NewMethodButtonRow(this, {&ButtonOK, &ButtonCancel, &ButtonHelp}));
  ButtonOK->setDefault(true);
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, [this] { accept(); });
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [this] { CallHelp(); });
  FormCreate();
  resize(320, 220);
}

void TDLG_GMesImport_LoadConfig::FormCreate() {
  setWindowTitle(ResStr(QX_LoadConfigCaption));
  GB->setTitle(ResStr(QX_AssignConfigSettings));
  CBDataSource->setText(ResStr(QX_DataSource));
  CBMespoint->setText(ResStr(QX_MesPointAssignment));
  CBParameter->setText(ResStr(QX_ParameterLinks));
  CBExecute->setText(ResStr(QX_ExecutionOptions));
  ButtonOK->setText(ResStr(1651));
  ButtonCancel->setText(ResStr(1652));
  ButtonHelp->setText(ResStr(2684));
}

quint8 TDLG_GMesImport_LoadConfig::CheckedConfigs() const {
  quint8 out = 0;
  if (CBDataSource->isChecked()) out |= 1u << gmilcfg_DataSource;
  if (CBMespoint->isChecked()) out |= 1u << gmilcfg_MesPointLinks;
  if (CBParameter->isChecked()) out |= 1u << gmilcfg_ParameterLinks;
  if (CBExecute->isChecked()) out |= 1u << gmilcfg_Options;
  return out;
}

std::function<int(TDLG_GMesImport_LoadConfig&)>& LoadConfigDialogHook() {
  static std::function<int(TDLG_GMesImport_LoadConfig&)> hook;
  return hook;
}

bool ExecuteGMesImportLoadConfig(TGClass_GMesImport& AImport) {
  TDLG_GMesImport_LoadConfig dlg(QApplication::activeWindow());
  dlg.MoveToParentCenter();
  const int result = LoadConfigDialogHook() ? LoadConfigDialogHook()(dlg) : dlg.exec();
  if (result != QDialog::Accepted) return false;
  AImport.LoadConfigs = dlg.CheckedConfigs();
  return true;
}

// --- the frame

TGFRM_GMesImportOptionsValidation::TGFRM_GMesImportOptionsValidation(QWidget* AOwner) : TQ3PropertyFrame(AOwner) {
  FramePanel = MakeFramePanel(360, 150);
  FramePanel->SetPanelStyle(qps_GroupBox);
  CBOptionsCutText = FrameControl<QCheckBox>(FramePanel, QStringLiteral("CBOptionsCutText"), 8, 6, 344, 20);
  CBOptionsIgnorePlausi = FrameControl<QCheckBox>(FramePanel, QStringLiteral("CBOptionsIgnorePlausi"), 8, 28, 344, 20);
  CBOptionsAutoDate = FrameControl<QCheckBox>(FramePanel, QStringLiteral("CBOptionsAutoDate"), 8, 52, 200, 20);
  EdAutoDate = FrameControl<QDateTimeEdit>(FramePanel, QStringLiteral("EdAutoDate"), 210, 50, 142, 22);
  EdAutoDate->setCalendarPopup(true);
  CBOptionsAutoName = FrameControl<QCheckBox>(FramePanel, QStringLiteral("CBOptionsAutoName"), 8, 78, 200, 20);
  EDAutoName = FrameControl<QLineEdit>(FramePanel, QStringLiteral("EDAutoName"), 210, 76, 142, 22);
  EDAutoName->installEventFilter(this);
  CBOptionsCalcRecordChanges =
      FrameControl<QCheckBox>(FramePanel, QStringLiteral("CBOptionsCalcRecordChanges"), 8, 104, 344, 20);
  CBOptionsCutText->setText(ResStr(QX_OptCutText));
  CBOptionsIgnorePlausi->setText(ResStr(QX_OptIgnorePlausi));
  CBOptionsAutoDate->setText(ResStrColon(QX_OptAutoDate));
  CBOptionsAutoName->setText(ResStrColon(QX_OptAutoName));
  CBOptionsCalcRecordChanges->setText(ResStr(QX_OptRecordChanges));
  QuarloConnect(CBOptionsCutText, &QCheckBox::clicked, this, [this] { CBOptionsCutTextClick(); });
  QuarloConnect(CBOptionsIgnorePlausi, &QCheckBox::clicked, this, [this] { CBOptionsIgnorePlausiClick(); });
  QuarloConnect(CBOptionsAutoDate, &QCheckBox::clicked, this, [this] { CBOptionsAutoDateClick(); });
  QuarloConnect(CBOptionsAutoName, &QCheckBox::clicked, this, [this] { CBOptionsAutoNameClick(); });
  QuarloConnect(CBOptionsCalcRecordChanges, &QCheckBox::clicked, this, [this] { CBOptionsCalcRecordChangesClick(); });
  QuarloConnect(EdAutoDate, &QDateTimeEdit::dateTimeChanged, this, [this] { EdAutoDateChange(); });
  QuarloConnect(EDAutoName, &QLineEdit::textChanged, this, [this] { EDAutoNameChange(); });
  PlaceByTexts();
}

void TGFRM_GMesImportOptionsValidation::PlaceByTexts() {
  // The check boxes as wide as their texts, the two edits beside the wider of theirs, the date
  // field as wide as its date needs; the frame grows to hold them (German texts are longer).
  constexpr int Left = 8, Gap = 2, Right = 8;
  const int boxes = std::max({200, CBOptionsAutoDate->sizeHint().width(), CBOptionsAutoName->sizeHint().width()});
  const int editX = Left + boxes + Gap;
  const int editWidth = std::max(142, EdAutoDate->sizeHint().width());
  int lines = 344;
  for (QCheckBox* b : {CBOptionsCutText, CBOptionsIgnorePlausi, CBOptionsCalcRecordChanges})
    lines = std::max(lines, b->sizeHint().width());
  for (auto [box, y] : {std::pair{CBOptionsCutText, 6}, std::pair{CBOptionsIgnorePlausi, 28},
                        std::pair{CBOptionsCalcRecordChanges, 104}})
    box->setGeometry(Left, y, lines, 20);
  CBOptionsAutoDate->setGeometry(Left, 52, boxes, 20);
  CBOptionsAutoName->setGeometry(Left, 78, boxes, 20);
  EdAutoDate->setGeometry(editX, 50, editWidth, 22);
  EDAutoName->setGeometry(editX, 76, editWidth, 22);
  const int width = std::max({360, Left + lines + Right, editX + editWidth + Right});
  FramePanel->resize(width, FramePanel->height());
  resize(width, height());
  setMinimumWidth(width);
}

TGClass_GMesImportOptionsValidation* TGFRM_GMesImportOptionsValidation::Options() const {
  return QuarloDynCast<TGClass_GMesImportOptionsValidation>(GetPropertyClassObject());
}

void TGFRM_GMesImportOptionsValidation::SetupEdits() {
  TQ3PropertyFrame::SetupEdits();
  {
    const TFrameSetup setup(FInSetup);
    if (TGClass_GMesImportOptionsValidation* o = Options()) {
      CBOptionsCutText->setChecked(o->CutText());
      CBOptionsIgnorePlausi->setChecked(o->IgnorePlausibilityErrors());
      CBOptionsAutoDate->setChecked(o->UseAutoDate());
      CBOptionsAutoName->setChecked(o->UseAutoName());
      CBOptionsCalcRecordChanges->setChecked(o->CalcRecordChanges());
      EdAutoDate->setDateTime(DateTimeToQDateTime(o->AutoDate()));
      EDAutoName->setText(o->AutoName());
    }
  }
  SetState();
}

void TGFRM_GMesImportOptionsValidation::SetState() {
  TGClass_GMesImportOptionsValidation* o = Options();
  CBOptionsCalcRecordChanges->setEnabled(o && o->CalcRecordChangesEnabled);
}

void TGFRM_GMesImportOptionsValidation::SetState(bool AShowProtocol, bool AWithDateTime, bool AWithName,
                                                 bool ARecordChangeProtocol) {
  CBOptionsCutText->setEnabled(!AShowProtocol);
  CBOptionsIgnorePlausi->setEnabled(!AShowProtocol);
  CBOptionsAutoDate->setEnabled(AWithDateTime && !AShowProtocol);
  EdAutoDate->setEnabled(AWithDateTime && !AShowProtocol);
  CBOptionsAutoName->setEnabled(AWithName && !AShowProtocol);
  EDAutoName->setEnabled(AWithName && !AShowProtocol);
  CBOptionsCalcRecordChanges->setEnabled(ARecordChangeProtocol && !AShowProtocol);
  SetState();
}

void TGFRM_GMesImportOptionsValidation::Changed() {
  TGClass_GMesImportOptionsValidation* o = Options();
  if (o && o->OnOptionsValidationChanged) o->OnOptionsValidationChanged();
}

void TGFRM_GMesImportOptionsValidation::CBOptionsCutTextClick() {
  if (InSetup() || !Options()) return;
  Options()->SetCutText(CBOptionsCutText->isChecked());
  Changed();
}

void TGFRM_GMesImportOptionsValidation::CBOptionsIgnorePlausiClick() {
  if (InSetup() || !Options()) return;
  Options()->SetIgnorePlausibilityErrors(CBOptionsIgnorePlausi->isChecked());
  Changed();
}

void TGFRM_GMesImportOptionsValidation::CBOptionsAutoDateClick() {
  if (InSetup() || !Options()) return;
  Options()->SetUseAutoDate(CBOptionsAutoDate->isChecked());
  Changed();
}

void TGFRM_GMesImportOptionsValidation::CBOptionsAutoNameClick() {
  if (InSetup() || !Options()) return;
  Options()->SetUseAutoName(CBOptionsAutoName->isChecked());
  Changed();
}

void TGFRM_GMesImportOptionsValidation::CBOptionsCalcRecordChangesClick() {
  if (InSetup() || !Options()) return;
  Options()->SetCalcRecordChanges(CBOptionsCalcRecordChanges->isChecked());
  Changed();
}

void TGFRM_GMesImportOptionsValidation::EdAutoDateChange() {
  if (InSetup() || !Options()) return;
  Options()->SetAutoDate(QDateTimeToDateTime(EdAutoDate->dateTime()));
  Changed();
}

void TGFRM_GMesImportOptionsValidation::EDAutoNameChange() {
  if (InSetup() || !Options()) return;
  Options()->SetAutoName(EDAutoName->text());
  Changed();
}

bool TGFRM_GMesImportOptionsValidation::eventFilter(QObject* AObject, QEvent* AEvent) {
  // The name is entered through the dialog only.
  if (AObject == EDAutoName && UserFocusIn(AEvent)) AfterEvent(this, [this] { EDAutoNameEnter(); });
  return TQ3PropertyFrame::eventFilter(AObject, AEvent);
}

void TGFRM_GMesImportOptionsValidation::EDAutoNameEnter() {
  TGClass_GMesImportOptionsValidation* o = Options();
  if (InSetup() || !o) return;
  QString text = o->AutoName();
  if (ExecuteStringDialog(text, ResStrColon(QX_OptAutoName), false, EDAutoName->mapToGlobal(QPoint(0, 0)),
                          AutoNameMaxLength) &&
      text != o->AutoName()) {
    while (text.endsWith(u' ')) text.chop(1);
    {
      const TFrameSetup setup(FInSetup);
      EDAutoName->setText(text);
    }
    o->SetAutoName(text);
    Changed();
  }
  CBOptionsAutoName->setFocus();
}
