#pragma once
// A measurement program line of a laboratory control report: the data type, chosen from the
// table list, its program (or all parameters) and the number of significant figures.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_ReportLaborLineMesProg;
class TQuarloButtonEdit;
class TQuarloCBDropDown;
class TQuarloImage;
class TQuarloSpinEdit;

class TGFRM_ReportLaborLineMesProg : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_ReportLaborLineMesProg(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_ReportLaborLineMesProg* MesProg() const;
  // The programs of the stored data type; a data type the system lacks keeps the list.
  void FillMesProgList();
  // The node names of this program and of its line.
  void RefreshLineNames();
  // The data types in the table chooser; OK shows the chosen one, which stores it.
  void Edit_DatTypeButtonClick();
  void Edit_DatTypeChange();
  void Cbx_MessprogrammChange();
  void cbx_UseSignifikantClick();
  void tbx_SignifikantAnzahlChange();

  QString AllParamsPlaceHolder;
  TQuarloPanel* FramePanel;
  TQuarloLabel *LB3, *LB2;
  TQuarloImage* Leg1;
  TQuarloButtonEdit* Edit_DatType;
  TQuarloCBDropDown* Cbx_Messprogramm;
  TQuarloCheckBox* cbx_UseSignifikant;
  TQuarloSpinEdit* tbx_SignifikantAnzahl;
};
