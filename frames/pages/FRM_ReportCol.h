#pragma once
// One column of a report: text or picture with its macros and symbol standard, the column's
// name, visibility, width, row height, alignment and cell content type, its content options
// (empty columns, repeated contents, footers, the intermediate lines of another column) and
// its legend label; the small dialog that chooses another column of the report.
#include <QString>

#include "ui/Q3BForm.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_ReportCol;
class TGClass_ReportColLegendText;
class TGClass_ReportColParams;
class TGClass_ReportCols;
class TGClass_TextParams;
class TQuarloButtonEdit;
class TQuarloCBDropDownList;
class TQuarloEdit;
class TQuarloGroupBox;
class TQuarloListView;
class TQuarloMemo;
class TQuarloSpinEdit;

class TGFRM_ReportCol : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_ReportCol(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_ReportCol* Column() const;
  TGClass_TextParams* TextParams() const;
  TGClass_ReportColParams* ColParams() const;
  void UpdateColumnTypeControls();
  // The macro typed in one of its three edits: stored, and shown in the other two.
  void MacroChange(QWidget* Source);
  void BTCreateClick();
  // The macro editor on the text of Edit with that caption; OK puts the result into Edit.
  void MacroButtonClick(TQuarloButtonEdit* Edit, quint16 Caption);
  void EDDocNameChange();
  void CBL_TRCChange();
  void CBUseBSClick();
  void CBReplaceBSClick();
  void CBIgnoreUnkownClick();
  void OnTypeClick();
  void OnPictureTypeClick();

  TQuarloPanel* FramePanel;
  TQuarloGroupBox *GBType, *GBMacro, *GBPicture, *GBOptions;
  TQuarloRadioButton *RBText, *RBPicture, *RBDoc, *RBBar;
  TQuarloMemo* TextMemo;
  TQuarloButton* BTCreate;
  TQuarloLabel *LBNorm, *LBLink, *LBDocName, *LBMacro, *LBUseBS, *LBReplaceBS, *LBIgnoreUnkown;
  TQuarloCBDropDownList* CBL_TRC;
  TQuarloButtonEdit *EDLink, *EDDocName, *EDBarMacro;
  TQuarloCheckBox *CBUseBS, *CBReplaceBS, *CBIgnoreUnkown;
};

class TGFRM_ReportColParams : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_ReportColParams(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  void AdjustFrameHandlerHeight() override;
  TGClass_ReportColParams* Params() const;
  bool IsPictureColumn() const;
  void UpdateMinHeightState();
  bool ReportHasFooters() const;
  void EDNameChange();
  void CBVisibleClick();
  void EDWidthChange();
  void EDMinHeightChange();
  void OnHeightClick();
  void RBHorAlignClick();
  void RBVerAlignClick();
  void RBFormatClick();

  TQuarloPanel* FramePanel;
  TQuarloGroupBox *GBName, *GBVis, *GBSize, *GBAlign, *GBFormat;
  TQuarloEdit* EDName;
  TQuarloCheckBox* CBVisible;
  TQuarloLabel *LBWidth, *LBWidthUnit, *LBHeight, *LBMinHeightUnit;
  TQuarloSpinEdit *EDWidth, *EDMinHeight;
  TQuarloRadioButton *RBAutoHeight, *RBMinHeight;
  TQuarloPanel *PNH, *PNV;
  TQuarloRadioButton *RB1, *RB2, *RB3, *RB4, *RB5, *RB6;
  TQuarloRadioButton *RBNum, *RBAlpha, *RBDate, *RBTimeStamp;
};

class TGFRM_ReportColContentOptions : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_ReportColContentOptions(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void UpdateContentControls();
  void OnValidationLineFromOtherColumn(const QString& AText, int& AImageIndex, QString& AHint);
  // Entering the edit chooses the column through the column dialog.
  void tbx_LineFromOtherColumnEnter();
  TGClass_ReportCols* OwningCols() const;
  TGClass_ReportCol* OwningCol() const;

  TQuarloPanel* FramePanel;
  TQuarloGroupBox *GBVis, *grp_Cells, *GBCalc;
  TQuarloCheckBox *cbx_RemoveEmpty, *CBRemove, *CBRemLine, *cbx_UseLineFromOtherColumn, *cbx_RemBetweenLines,
      *CBUseInFooter;
  TQuarloLabel *lbl_RemoveContent, *LBRemove;
  TQuarloEdit *tbx_RemoveEmptyString, *tbx_LineFromOtherColumn;
  // The column parameters the options are stored in: the nearest owner of that class.
  TGClass_ReportColParams* ReportColParams = nullptr;

 private:
  // Stores Apply into the parameters and posts 203 (nothing during setup or without them).
  void Store(void (*Apply)(TGClass_ReportColParams*, TGFRM_ReportColContentOptions*));
};

class TGFRM_ReportColLegendText : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_ReportColLegendText(QWidget* AOwner);
  void SetupEdits() override;
  TGClass_ReportColLegendText* Legend() const;
  void cbx_ShowAlwaysClick();
  void tbx_LegendTextChange();

  TQuarloPanel* FramePanel;
  TQuarloCheckBox* cbx_ShowAlways;
  TQuarloLabel* lbl_LegendText;
  TQuarloEdit* tbx_LegendText;
};

enum TDisplayNameType : quint8 { dnt_UserClassName = 0, dnt_PropID = 1 };

class TDlg_SelectReportCol : public TQuarloDlgForm {
  Q_OBJECT
 public:
  explicit TDlg_SelectReportCol(QWidget* AOwner = nullptr);
  void FormShow();
  void ListViewClick();
  void ListViewDblClick();
  void ButtonOKClick();

  TQuarloListView* ListView;
  TQuarloButton *ButtonOk, *ButtonCancel;
  TGClass_ReportCols* FCollection = nullptr;
  TGClass_ReportCol* FCurrentCol = nullptr;
  TGClass_ReportCol* FSelectedItem = nullptr;
  TDisplayNameType FDisplayNameType = dnt_UserClassName;
  int FDisplayNamePropIdent = 1;

 protected:
  void showEvent(QShowEvent* Event) override;
};

// The columns of Collection for a choice; true on OK with a column chosen (Chosen), which
// CanUseLineFromOtherColumn admits for Current.
bool ExecuteSelectReportColDialog(quint16 Caption, TGClass_ReportCols* Collection, TGClass_ReportCol* Current,
                                  TGClass_ReportCol*& Chosen);
