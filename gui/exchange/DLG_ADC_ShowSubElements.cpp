/*
 * Asks which kinds of sub-elements to include and whether only those with documents count. The
 * constructor builds the controls and hands over to ApplyLevel, which presets the three check
 * boxes and locks the ones the level leaves no choice about. OK and Cancel just end the dialog, so
 * the choices remain in the controls for the caller to read.
 */
#include "gui/exchange/DLG_ADC_ShowSubElements.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "objectmodel/TG_StringResources.h"
#include "ui/Quarlo.Controls.h"
#include "ui/QuarloHelp.h"

namespace {
constexpr quint16 QX_Caption = 2925, QX_Hint = 2926, QX_Include = 2927, QX_OnlyWithDocuments = 2928, QX_All = 2929,
                  QX_Projects = 2591, QX_Objects = 2330, QX_MesPoint = 1287, QX_OK = 1651, QX_Cancel = 1652,
                  QX_Help = 2684;
constexpr int kHelpID = 2022;
}  // namespace

TDlg_ADCSubParams::TDlg_ADCSubParams(int ALevel, QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("Dlg_ADCSubParams"));
  setWindowTitle(ResStr(QX_Caption));
  auto* layout = new QVBoxLayout(this);
  LBHint = new QLabel(ResStr(QX_Hint), this);
  LBInclude = new QLabel(ResStr(QX_Include), this);
  RBOnlyWithDocuments = new QRadioButton(ResStr(QX_OnlyWithDocuments), this);
  RBAll = new QRadioButton(ResStr(QX_All), this);
  // Radio buttons with the same parent exclude each other, so checking this one is enough to
  // define the starting choice.
  RBOnlyWithDocuments->setChecked(true);
  CBProjects = new TQuarloCheckBox(this);
  CBProjects->setText(ResStr(QX_Projects));
  CBObjects = new TQuarloCheckBox(this);
  CBObjects->setText(ResStr(QX_Objects));
  CBMesPoints = new TQuarloCheckBox(this);
  CBMesPoints->setText(ResStr(QX_MesPoint));
  layout->addWidget(LBHint);
  for (QWidget* w : {static_cast<QWidget*>(CBProjects), static_cast<QWidget*>(CBObjects),
                     static_cast<QWidget*>(CBMesPoints)})
    layout->addWidget(w);
  layout->addSpacing(8);
  layout->addWidget(LBInclude);
  layout->addWidget(RBOnlyWithDocuments);
  layout->addWidget(RBAll);
  auto* buttons = new QHBoxLayout;
  ButtonHelp = new TQuarloButton(this);
  ButtonHelp->setText(ResStr(QX_Help));
  buttons->addWidget(ButtonHelp);
  buttons->addStretch(1);
  ButtonOK = new TQuarloButton(this);
  ButtonOK->setText(ResStr(QX_OK));
  ButtonOK->setDefault(true);
  ButtonCancel = new TQuarloButton(this);
  ButtonCancel->setText(ResStr(QX_Cancel));
  buttons->addWidget(ButtonOK);
  buttons->addWidget(ButtonCancel);
  layout->addLayout(buttons);
  QuarloConnect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
  QuarloConnect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  QuarloConnect(ButtonHelp, &QPushButton::clicked, this, [] { RequestHelpTopic(kHelpID); });
  // Comes last because it works on the check boxes, which have to exist by then.
  ApplyLevel(ALevel);
}

// Each branch sets both the check and the enabled state of all three boxes, so a further call with
// another level leaves nothing behind from the one before. A locked box keeps its check mark and
// still answers isChecked().
void TDlg_ADCSubParams::ApplyLevel(int ALevel) {
  // Level 3 starts with everything checked; projects are fixed, the other two can be switched off.
  if (ALevel == 3) {
    CBProjects->setChecked(true);
    CBObjects->setChecked(true);
    CBMesPoints->setChecked(true);
    CBProjects->setEnabled(false);
    CBObjects->setEnabled(true);
    CBMesPoints->setEnabled(true);
  } else if (ALevel == 4) {
    // Level 4 excludes projects and fixes objects as included, which leaves only the third box to
    // the user.
    CBProjects->setChecked(false);
    CBProjects->setEnabled(false);
    CBObjects->setChecked(true);
    CBObjects->setEnabled(false);
    CBMesPoints->setChecked(true);
    CBMesPoints->setEnabled(true);
  } else {
    // Any other level, 0 or 5 alike, has a single fixed answer: only CBMesPoints is checked and no
    // box can be changed.
    CBProjects->setChecked(false);
    CBProjects->setEnabled(false);
    CBObjects->setChecked(false);
    CBObjects->setEnabled(false);
    CBMesPoints->setChecked(true);
    CBMesPoints->setEnabled(false);
  }
}
