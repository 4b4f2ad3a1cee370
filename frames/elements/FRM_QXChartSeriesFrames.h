#pragma once
// The series of a point chart: the name and legend switch of a series, where its measuring
// points come from (query, location, filters or samples, with the contents looked for in a
// field and the object of a multi-object frame), the label text drawn at each point, the line
// connecting the points with its sort field, and the own X and Y formulas of an XY series.
#include <QString>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_GraphicElementar;
class TGClass_LoadedQuarloObject;
class TGClass_QXChartDataSource;
class TGClass_QXChartLineConnection;
class TGClass_QXChartPointLabel;
class TGClass_QXChartSerie;
class TGClass_QXChartXYSeriesParameters;
class TQuarloButtonEdit;
class TQuarloComboBox;
class TQuarloEdit;
class TQuarloGroupBox;
class TQuarloImage;
class TQuarloMemo;
class TQuarloSpinEdit;

class TGFRM_QXChartSerie : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QXChartSerie(QWidget* AOwner);
  void SetupEdits() override;
  TGClass_QXChartSerie* Serie() const;
  // The name is stored without trailing blanks; leading ones stay.
  void EDNameChange();
  void CBLegendClick();

  TQuarloPanel* FramePanel;
  TQuarloLabel* LBName;
  TQuarloEdit* EDName;
  TQuarloCheckBox* CBLegend;
};

class TGFRM_QXChartDataSource : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QXChartDataSource(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_QXChartDataSource* DataSource() const;

  // The field names of the loaded object's inventory table of the source type (none for a
  // query source); the selection controls are enabled for every type but the query.
  void FillFieldCB();
  void SetObjektHint();
  void RdB_DataSourceClick();
  void EDArtenChange();
  // The default field, in any letter case, is stored as the empty name.
  void CBFieldsChange();
  void RBIncClick();
  void EDIndexChange();
  void EDQueryButtonClick();
  void EDQueryChange();

  TGClass_GraphicElementar* GraphicElementar = nullptr;
  TG_Quarlo* CurrentObject = nullptr;
  QString DefSignField;

  TQuarloPanel* FramePanel;
  TQuarloGroupBox* GBx_MstArt;
  TQuarloRadioButton *RdB_Location, *RdB_Filters, *RdB_Samples, *RdB_Query;
  TQuarloImage *Leg1, *Leg2, *Leg3, *Leg4;
  TQuarloButtonEdit* EDQuery;
  TQuarloLabel *LBSed, *LBArt, *LBField;
  TQuarloEdit* EDArten;
  TQuarloComboBox* CBFields;
  TQuarloRadioButton *RBInc, *RBEx;
  TQuarloGroupBox* GBMultiFrame;
  TQuarloLabel* LBIndex;
  TQuarloSpinEdit* EDIndex;
};

class TGFRM_QXChartPointLabel : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QXChartPointLabel(QWidget* AOwner);
  void SetupEdits() override;
  TGClass_QXChartPointLabel* PointLabel() const;
  // Stored trimmed at the right, each line break as one carriage return.
  void TextMemoChange();
  void BTCreateClick();
  void CBDrawLabelClick();

  TQuarloPanel* FramePanel;
  TQuarloCheckBox* CBDrawLabel;
  TQuarloMemo* TextMemo;
  TQuarloButton* BTCreate;
};

class TGFRM_QXChartLineConnection : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QXChartLineConnection(QWidget* AOwner);
  void SetupEdits() override;
  TGClass_QXChartLineConnection* LineConnection() const;
  void CBDrawConnectionClick();
  void CB_LegendClick();
  void EDSortFieldButtonClick();
  void EDSortFieldChange();

  TQuarloPanel* FramePanel;
  TQuarloCheckBox *CBDrawConnection, *CB_Legend;
  TQuarloLabel* LBSortField;
  TQuarloButtonEdit* EDSortField;
};

class TGFRM_QXChartXYSeriesParameters : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QXChartXYSeriesParameters(QWidget* AOwner);
  void SetupEdits() override;
  TGClass_QXChartXYSeriesParameters* Parameters() const;
  // The formula editor for property 1 (X) or 2 (Y); on OK the edit and the property take
  // the result (203). The property tree gets the focus in both outcomes.
  void EditFormula(int PropID);
  // Entering an edit by the mouse or Tab opens its formula editor.
  bool eventFilter(QObject* Watched, QEvent* Event) override;

  TQuarloPanel* FramePanel;
  TQuarloLabel *LBFormulas, *LBX, *LBY;
  TQuarloButtonEdit *EDXAxis, *EDYAxis;
};

// Text macro lines: a stored carriage return shown as CR LF, and back (trailing blanks and
// breaks dropped, CR LF or a lone LF stored as one CR).
QString MacroTextForMemo(const QString& Stored);
QString MacroTextFromMemo(const QString& Shown);
