#pragma once
// The table settings of the sieve, presieve and hydrometer reports: the basic cell width,
// whether the row headers are drawn, and the header text of each row.
#include <QList>
#include <QString>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TQuarloCaptionPanel;
class TQuarloEdit;
class TQuarloSpinEdit;
class TGClass_ReportGrainConfigF;

// One row of the table: the label beside its edit and the property its text goes to.
struct TGrainReportRow {
  QString Label;
  int PropID;
};

// What the sieve and hydrometer frames share: the size panel (with the decimals for the
// hydrometer table) and the header panel with one label and edit per row.
class TGReportGrainRowsFrame : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  // WidePropID and HeaderPropID number the basic cell width and "draw header" properties;
  // DecimalsPropID 0 builds no decimals edit.
  TGReportGrainRowsFrame(QWidget* AOwner, const QList<TGrainReportRow>& Rows, int WidePropID, int HeaderPropID,
                         int DecimalsPropID);
  void SetupEdits() override;
  void EnableRowHeaders(bool Enabled);
  void cbx_DrawHeaderClick();
  void EDBasicWideChange();
  void EDDecimalsChange();
  // The row's text as typed into its property.
  void RowChange(int Row);

  TQuarloPanel* FramePanel;
  TQuarloCaptionPanel *pan_Wide, *pan_Header;
  TQuarloLabel* LBBasicWide;
  TQuarloSpinEdit* EDBasicWide;
  TQuarloLabel* LBDecimals = nullptr;
  TQuarloSpinEdit* EDDecimals = nullptr;
  TQuarloCheckBox* cbx_DrawHeader;
  QList<TQuarloLabel*> lbl_Rows;
  QList<TQuarloEdit*> tbx_Rows;

 protected:
  // The edited object when it is of the frame's class.
  virtual TG_Quarlo* Config() const = 0;

 private:
  QList<TGrainReportRow> FRows;
  int FWidePropID, FHeaderPropID, FDecimalsPropID;
};

// The sieve analysis and presieve table.
class TGFRM_ReportGrainConfigF : public TGReportGrainRowsFrame {
  Q_OBJECT
 public:
  explicit TGFRM_ReportGrainConfigF(QWidget* AOwner);
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;

 protected:
  TG_Quarlo* Config() const override;
};
