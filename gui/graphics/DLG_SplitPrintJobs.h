#pragma once
// The question whether a print job of pages of different paper sizes is split: split (not
// offered), print as one job, or cancel. Closing the window any other way answers Cancel.
#include "ui/Q3BForm.h"

class QLabel;
class QPushButton;

enum TPrintJobHandling : quint8 { pjh_Split = 0, pjh_Complete = 1, pjh_Cancel = 2 };

class TDlgSplitPrintJobs : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlgSplitPrintJobs(QWidget* AOwner = nullptr);

  TPrintJobHandling FPrintJobHandling = pjh_Cancel;
  QLabel* LB_HelpText = nullptr;
  QPushButton* Btn_SplitJobs = nullptr;
  QPushButton* Btn_Ingnore = nullptr;
  QPushButton* Btn_Cancel = nullptr;
};
