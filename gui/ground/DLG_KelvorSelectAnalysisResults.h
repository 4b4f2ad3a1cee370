#pragma once
// The choice of earlier results for a post-processing analysis: the results of the project
// database grouped by project, generator and result type; the checked ones become the
// analysis's chosen results when the dialog ends with OK.
#include <QString>

#include "ground/analysis/TG_KelvorAnalyseExecute.h"
#include "ui/Q3BForm.h"

class QLabel;
class QTreeWidgetItem;
class TQuarloButton;
class TQuarloCxTreeList;
class TQuarloPanel;
class IKelvorResultList;

class TDlgKelvorSelectAnalysisResults : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlgKelvorSelectAnalysisResults(QWidget* AOwner = nullptr);

  TQuarloPanel* PNResults;
  QLabel* LB1;
  TQuarloPanel* PNBottom;
  TQuarloButton* ButtonOK;
  TQuarloButton* ButtonCancel;
  TQuarloCxTreeList* AnalysisResultsView;

  // Set by the caller before Fill.
  IKelvorResultList* Results = nullptr;
  TGClass_KelvorO_AnalyseExecute* AnalyseExecute = nullptr;
  QString CurrentProjectID;

  // One entry per listed result; the result nodes point to them.
  TQuarloPtr<TGClass_KelvorO_Analyse_ExeResults> DatabaseResults;
  QTreeWidgetItem* CurrentProjectNode = nullptr;

  // Fills the tree from the result list; the analysis's chosen results are checked.
  void Fill();
  // OK is enabled while at least one result is checked.
  void OnNodeCheckChanged();
  // The checked results replace the analysis's chosen results.
  void ButtonOKClick();

 private:
  bool FInSetup = true;
};

// Runs the dialog modally (RunQuarloModal); true when it ended with OK.
bool ShowSelectAnalysisResults(IKelvorResultList& AResults, const QString& ProjectID,
                               TGClass_KelvorO_AnalyseExecute* AnalyseExecute);
// Makes the dialog the choice of earlier results of every post-processing analysis (the add
// command of its results' collection frame and SelectAnalysisResults open it).
void InstallKelvorResultSelection();
