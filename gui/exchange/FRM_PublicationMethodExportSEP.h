#pragma once
// The property frame of the SEP1 export: the hint, and the choice between one file per
// object and one catalogue. Filled, it hangs its handlers into the method's events: before
// the run it asks for the folder or the catalogue file (a cancelled dialog runs nothing),
// the progress window follows the run and offers Cancel, and the end is reported in a box.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_PublicationMethod;
class TGClass_PublicationMethodExportSEP;

class TGFRM_PublicationMethodExportSEP : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_PublicationMethodExportSEP(QWidget* AOwner);
  ~TGFRM_PublicationMethodExportSEP() override;
  void SetupEdits() override;

  TQuarloLabel* LBHint;
  TQuarloRadioButton* RBSingleFile;
  TQuarloRadioButton* RBCatalog;

  // Both radio buttons: the export type after the checked one. No change code.
  void RBCatalogClick();
  // The method's events.
  void MethodBeforeExecute(TGClass_PublicationMethod* Sender, bool& CanExecute);
  void MethodAfterExecute(TGClass_PublicationMethod* Sender);
  void MethodProgressBegin(int AMaxCount);
  void MethodProgress(int ADoneCount, int ACount, const QString& AProgressText);
  void MethodProgressEnd(TGClass_PublicationMethod* Sender);

 private:
  TGClass_PublicationMethodExportSEP* Method() const;
  // The method whose events carry this frame's handlers (cleared again when the frame goes).
  TGClass_PublicationMethodExportSEP* FHooked = nullptr;
  bool FProgressStarted = false;
};

void RegisterSEPExportFrames(TQuarloFrameClasses& Registry);
