#pragma once
// The groundwater column element: where its water levels come from, how symbols, tags and
// texts are drawn, and which parts of a water level are written.
#include <QString>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_GraphicElementar;
class TGClass_GWaterGraphicOptions;
class TGClass_GWaterSource;
class TGClass_GWaterTextOptions;
class TGFRM_FontBasicOpaque;
class TQuarloBevel;
class TQuarloComboBox;
class TQuarloGroupBox;
class TQuarloSpinEdit;

// Fills List with the element's choice of data tables for Key (the automatic entry first; a key
// the object does not offer is added as "[key]" and selected). Empty without element.
void FillLogSourceList(TGClass_GraphicElementar* Element, TQuarloComboBox* List, const QString& Key,
                       bool WithDescriptionTypes, bool WithGWaterCalculations);
// The table in use the label beside List shows; empty without element.
QString LogSourceLabel(TGClass_GraphicElementar* Element, const TQuarloComboBox* List, const QString& Key);

class TGFRM_GWaterDataSource : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_GWaterDataSource(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_GWaterSource* Source() const;
  void UpdateSourceLabel();
  void CBSourcesChange();
  void EDIndexChange();

  TGClass_GraphicElementar* GraphicElementar = nullptr;

  TQuarloPanel* FramePanel;
  TQuarloLabel *LBTab, *LBAuto, *LBSelTab;
  TQuarloComboBox* CBSources;
  TQuarloGroupBox* GBMultiFrame;
  TQuarloLabel* LBIndex;
  TQuarloSpinEdit* EDIndex;
};

class TGFRM_GWaterGraphicOptions : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_GWaterGraphicOptions(QWidget* AOwner);
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_GWaterGraphicOptions* Options() const;
  void CheckClick(TQuarloCheckBox* Box, int PropID, quint16 Code);
  void CBL_TRCChange();

  TQuarloPanel* FramePanel;
  TQuarloLabel* LBNorm;
  TQuarloComboBox* CBL_TRC;
  TQuarloCheckBox* CBLegend;
  TQuarloGroupBox *GBSymb, *GBTicks, *GBTxt;
  TQuarloCheckBox *CBSymbol, *CBSymDic, *CBTicks, *CBTicksDic, *cbx_DrawToLeft, *CBTxtDic, *CBAutoXWide;
};

class TGFRM_GWaterText : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_GWaterText(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_GWaterTextOptions* Options() const;
  void EnableControls();
  void CheckClick(TQuarloCheckBox* Box, int PropID, quint16 Code);
  void EdKommaChange();

  TGClass_GraphicElementar* ParentElementar = nullptr;

  TQuarloPanel* FramePanel;
  TQuarloLabel* LBLeftText;
  TQuarloCheckBox *CBDepth, *CBDepthAbs, *cbx_DepthAndAbsolute, *CBAngle, *CBData, *CBDataExt;
  TQuarloLabel *LBKomma, *LBFont;
  TQuarloSpinEdit* EdKomma;
  TQuarloBevel* BV1;
  TGFRM_FontBasicOpaque* FontFrame;

 private:
  bool UsesAngle() const;
};
