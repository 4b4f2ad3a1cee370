#pragma once
// The top of a report definition: whether it lists original data or which calculated report
// it is, the cell padding and page continuation of its layout, and its data source (table or
// query, object-ID query, measurement-point selection, query options, multi-object frame
// options, symbol values and an additional sort field).
#include <QString>
#include <QStringList>
#include <memory>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_Report;
class TGClass_ReportDataSource;
class TGClass_ReportLayout;
class TQuarloBevel;
class TQuarloButtonEdit;
class TQuarloCBDropDown;
class TQuarloCBDropDownList;
class TQuarloEdit;
class TQuarloEditNotify;
class TQuarloGroupBox;
class TQuarloImage;
class TQuarloSpinEdit;

class TGFRM_ReportType : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_ReportType(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_Report* Report() const;
  void FillCalcReportList();
  void RBDBLocationClick();
  void CBCalcReportChange();

  TQuarloPanel* FramePanel;
  TQuarloRadioButton *RBDBLocation, *RBDBMesswerte;
  TQuarloLabel *LB1, *LB2;
  TQuarloCBDropDownList* CBCalcReport;
  // True while the report's element lies inside a multi-object frame: no grain-size reports.
  bool InMFrame = false;
};

class TGFRM_ReportLayout : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_ReportLayout(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_ReportLayout* Layout() const;
  void CBSPageContClick();
  // Stores the margin of that edit (1 top, 2 bottom, 3 left, 4 right) in tenths of a millimetre.
  void EDMarginChange(int PropID, TQuarloSpinEdit* Edit);

  TQuarloPanel* FramePanel;
  TQuarloCheckBox* CBSPageCont;
  TQuarloLabel *LBSPageCont, *LBMargin, *LB1, *LB2, *LB3, *LB4;
  TQuarloBevel* BV1;
  TQuarloSpinEdit *EDTop, *EDBottom, *EDLeft, *EDRight;
};

class TGFRM_ReportDataSource : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_ReportDataSource(QWidget* AOwner);
  ~TGFRM_ReportDataSource() override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_ReportDataSource* DataSource() const;
  void FillFieldCB();
  void SetStatus();
  // True when Name is empty or one of the offered field names (letter case ignored).
  bool IsOfferedField(const QString& Name) const;
  void EDTableChange();
  void EDTableButtonClick();
  void EDIdQueryChange();
  void EDIdQueryButtonClick();
  void CBFieldsChange();
  void EDArtenChange();
  void RBIncClick();
  void CBDistinctClick();
  void CBSequenceClick();
  void EDIndexChange();
  void CBPageNewObjectClick();
  void CBSymbolsClick();
  void tbx_AdditionalSortFieldChange();
  void rbt_AscendingClick();

  TQuarloPanel* FramePanel;
  TQuarloImage* Leg1;
  TQuarloButtonEdit *EDTable, *EDIdQuery;
  TQuarloPanel *PNInvSel, *PNQueryOptions;
  TQuarloLabel *LBOp, *LBSed, *LBField, *LBArt, *LBDistinct, *LBSequence, *LBIndex;
  TQuarloCBDropDown* CBFields;
  TQuarloEdit *EDArten, *tbx_AdditionalSortField;
  TQuarloRadioButton *RBInc, *RBEx, *rbt_Ascending, *rbt_Descending;
  TQuarloGroupBox *GBQueryOptions, *grp_AdditionalSortField, *GBMultiFrame, *GBSymbol;
  TQuarloCheckBox *CBDistinct, *CBSequence, *CBPageNewObject, *CBSymbols;
  TQuarloBevel* BV1;
  TQuarloSpinEdit* EDIndex;
  // The validation picture of the typed selection field.
  std::unique_ptr<TQuarloEditNotify> FieldsNotify;

  // The default field of the current table type: the state in which no field is chosen.
  QString DefSignField;
  // The table type of the data source, from the owning graphic element (0 at first).
  qint32 ActTabType = 0;
};
