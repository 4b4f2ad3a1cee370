#pragma once
// The frame of the measurement-data export started on a node of the navigation tree: the
// data type among those the node offers (with an optional choice of its parameters), the
// output format (Excel, a database table, CSV) with the options of that format, and the unit
// system the values are shown in. Filled, the frame hooks itself into the method so that a
// finished run reports how many data sets it exported.
#include <QString>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"  // complete types for the frame base's guarded pointers

class QRadioButton;
class TGClass_PublicationMethod;
class TGClass_PublicationMethodExportMES;
class TQuarloButtonEdit;
class TQuarloCBDropDownList;
class TQuarloCheckBox;
class TQuarloGroupBox;
class TQuarloImage;

// The change code of the export settings (the host asks the method anew whether it can run).
inline constexpr quint16 PCC_MesExportSettings = 340;

class TGFRM_PublicationMethodExportMES : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_PublicationMethodExportMES(QWidget* AOwner);
  ~TGFRM_PublicationMethodExportMES() override;
  // Fills the data types the method's node offers, and the unit systems when the unit
  // definitions hold a unit group (else the unit-system row is cut off).
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void AdjustFrameHandlerHeight() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

  void cbDataTypesChange();
  void RBFormatClick();
  void cbUnitSystemChange();
  void btn_SelectParametersClick();
  // The database target: the dialog of file and table; also opened when the user enters its
  // edit.
  void SelectAccessTarget();
  // The method's report after a run: a box with the count of exported data sets, unless the
  // run was cancelled or the workbook opens by itself.
  void MethodAfterExecute(TGClass_PublicationMethod* Sender);
  // Shows the option group of the chosen format, fits the height and posts 340.
  void UpdateFormatOptions();

  TQuarloPanel* FramePanel;
  TQuarloGroupBox* gbDataTypes;
  TQuarloCBDropDownList* cbDataTypes;
  TQuarloButton* btn_SelectParameters;
  TQuarloGroupBox* gbFormat;
  QRadioButton* RB_Excel;
  QRadioButton* RB_Access;
  QRadioButton* RB_CSV;
  TQuarloImage* IMG_Excel;
  TQuarloImage* Img_Access;
  TQuarloImage* IMG_CSV;
  TQuarloLabel* lbl_UnitSystem;
  TQuarloCBDropDownList* cbUnitSystem;
  TQuarloGroupBox* gbOptionsExcel;
  TQuarloLabel* lbOptEDestFile;
  TQuarloButtonEdit* bteOptDestFile_Excel;
  TQuarloLabel* lbOpHeader_Excel;
  TQuarloCBDropDownList* cbExcelHeader;
  TQuarloCheckBox* cbOpIDFields_Excel;
  TQuarloCheckBox* cbOpObjFields_Excel;
  TQuarloCheckBox* cbOpVisName_Excel;
  TQuarloCheckBox* cbOpExcelSheets;
  TQuarloCheckBox* cbOpExcelStart;
  TQuarloGroupBox* gbOptionsCSV;
  TQuarloLabel* lbOptDestFile_CSV;
  TQuarloButtonEdit* bteOptDestFile_CSV;
  TQuarloLabel* lbOpHeader_CSV;
  TQuarloCBDropDownList* cbCSVHeader;
  TQuarloCheckBox* cbOpIDFields_CSV;
  TQuarloCheckBox* cbOpObjFields_CSV;
  TQuarloCheckBox* cbOpVisName_CSV;
  TQuarloGroupBox* gbOptionsAccess = nullptr;
  TQuarloLabel* lbOptADestFile;
  TQuarloButtonEdit* bteOptDestFile_Access;
  TQuarloLabel* lbOptATable;
  TQuarloCheckBox* cbOpIDFields_Access;
  TQuarloCheckBox* cbOpObjFields_Access;
  TQuarloCheckBox* cbOpVisName_Access;

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
  void resizeEvent(QResizeEvent* AEvent) override;

 private:
  TGClass_PublicationMethodExportMES* Method() const;
  // Places the visible group boxes one below the other, as wide as the frame.
  void StackGroups();
  void ChooseFile(TQuarloButtonEdit* AEdit, quint16 AFilter);
  bool FUnitSystemRowCut = false;
  bool FInAccessDialog = false;
};
