#pragma once
// The additional properties of a graphic: portal functions, the layout overview options and
// layout snippets switched on or off (each switch shows or hides its node in the object
// tree at once), and a free list of additional parameter lines.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class TGClass_GraphicExtConfig;
class TQuarloBevel;
class TQuarloMemo;

class TGFRM_GraphicExtConfig : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_GraphicExtConfig(QWidget* AOwner);
  void SetupEdits() override;
  TGClass_GraphicExtConfig* Config() const;
  // Layout snippets are offered unless the configuration belongs to a layout of a layout list.
  bool OffersLayoutSnippets() const;
  void OptionClick(int PropID, bool Checked, quint16 ChangeCode);
  void EDParamsChange();

  TQuarloPanel *FramePanel, *PNOptions, *PNParams;
  TQuarloCheckBox *CBPortalFunctions, *CBLayoutOverviewConfig, *CBELayouts;
  TQuarloBevel* BVOptions;
  TQuarloLabel* LBParams;
  TQuarloMemo* EDParams;
};
