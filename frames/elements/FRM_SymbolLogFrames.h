#pragma once
// The special-symbol column beside a borehole log: which layer table, symbol group, object of
// a multi-object frame and symbol standard it draws from.
#include <QString>

#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_GraphicElementar;
class TGClass_SymbolLogDataSource;
class TQuarloBevel;
class TQuarloComboBox;
class TQuarloGroupBox;
class TQuarloSpinEdit;

// The symbol group code of a list entry (0 to 13) and back; 16 for an entry outside the list,
// -1 for a code the list does not offer.
qint16 SymbolGroupCodeOfEntry(int Entry);
int SymbolGroupEntryOfCode(qint32 Code);

class TGFRM_SymbolLogDataSource : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_SymbolLogDataSource(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  TGClass_SymbolLogDataSource* Source() const;
  void UpdateSourceLabel();
  void EnableControls();
  void CBSourcesChange();
  void CBGroupsChange();
  void EDIndexChange();
  void CheckClick(TQuarloCheckBox* Box, int PropID);
  void CBL_TRCChange();

  TGClass_GraphicElementar* FGraphicElementar = nullptr;
  TG_Quarlo* FLoadedQuarloObject = nullptr;

  TQuarloPanel* FramePanel;
  TQuarloLabel *LBTab, *LBAuto, *LBSelTab, *LBType, *LBIndex, *LBNorm, *LBSelNorm;
  TQuarloComboBox *CBSources, *CBGroups, *CBL_TRC;
  TQuarloGroupBox* GBMultiFrame;
  TQuarloSpinEdit* EDIndex;
  TQuarloCheckBox *CBSub, *CBLegend;
  TQuarloBevel *Bevel1, *Bevel2, *Bevel3;
};
