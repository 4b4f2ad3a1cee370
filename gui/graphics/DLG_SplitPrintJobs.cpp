/*
 * Builds the question about split print jobs as a help text above three buttons. Every button
 * closes the dialog with accept(), so the modal result does not tell them apart and the caller has
 * to read FPrintJobHandling.
 */
#include "gui/graphics/DLG_SplitPrintJobs.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "objectmodel/TG_StringResources.h"

TDlgSplitPrintJobs::TDlgSplitPrintJobs(QWidget* AOwner) : TQuarloDlgForm(AOwner) {
  setObjectName(QStringLiteral("DlgSplitPrintJobs"));
  setWindowTitle(ResStr(11170) + QStringLiteral("..."));
  auto* layout = new QVBoxLayout(this);
  LB_HelpText = new QLabel(ResStr(11169).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
  LB_HelpText->setObjectName(QStringLiteral("LB_HelpText"));
  LB_HelpText->setWordWrap(true);
  layout->addWidget(LB_HelpText);
  const auto button = [&](QPushButton*& AButton, const char* AName, quint16 AText, TPrintJobHandling AAnswer,
                          bool ASets) {
    AButton = new QPushButton(ResStr(AText), this);
    AButton->setObjectName(QLatin1String(AName));
    AButton->setAutoDefault(false);
    layout->addWidget(AButton);
    // AAnswer and ASets are captured by value because the click comes long after the constructor
    // has returned. With ASets false the answer keeps its initial pjh_Cancel.
    QuarloConnect(AButton, &QPushButton::clicked, this, [this, AAnswer, ASets] {
      if (ASets) FPrintJobHandling = AAnswer;
      accept();
    });
  };
  button(Btn_SplitJobs, "Btn_SplitJobs", 11171, pjh_Split, false);
  button(Btn_Ingnore, "Btn_Ingnore", 11172, pjh_Complete, true);
  button(Btn_Cancel, "Btn_Cancel", 1560, pjh_Cancel, true);
  // Nothing enables the split: the printers of this system take one paper per job.
  Btn_SplitJobs->setEnabled(false);
}
