#pragma once
// The quick setting of the drawing layers: which of the layers marked for the quick settings
// are visible. The frame grows with the number of such layers, up to a fixed height.
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class QTreeWidgetItem;
class TGClass_GraphicLayers;
class TQuarloCxTreeList;

class TGFRM_QVC_Layers : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_QVC_Layers(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  // The layers of the owning graphic; nullptr without one.
  TGClass_GraphicLayers* GraphicLayers() const;
  void FillLayerList();
  void NodeCheckChanged(QTreeWidgetItem* Node);

  TQuarloPanel *FramePanel, *pan_Tree;
  TQuarloCxTreeList* LayerList;
};
