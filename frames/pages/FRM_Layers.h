#pragma once
// The drawing layers of a graphic: a check list of the layers (visibility) with the current
// layer marked, adding, deleting and editing layers, the current layer, printing, screen and
// quick-setting switches, and the requests to bring a layer forward, back or into view; and
// the small dialog of one layer's properties.
#include <QPoint>

#include "frames/elements/FRM_ValueDialogs.h"
#include "ui/Q3BFrame.h"
#include "ui/Quarlo.Controls.h"

class QTreeWidgetItem;
class TGClass_Graphic;
class TGClass_GraphicLayers;
class TGClass_Layer;
class TGClass_Layers;
class TQuarloCBDropDownList;
class TQuarloCxTreeList;
class TQuarloEdit;

class TGRF_LayerProperties : public TQuarloPopupValueDlg {
  Q_OBJECT
 public:
  explicit TGRF_LayerProperties(QWidget* AOwner = nullptr);
  // An empty name (1643) or one another layer has (1090, letter case ignored) keeps the
  // dialog open; otherwise the layer takes the entries.
  void BtOKClick() override;
  TQuarloLabel *L1, *L2;
  TQuarloEdit* EdName;
  TQuarloCheckBox *CBScreen, *CBPrinter, *CBQuickSetting;
  TQuarloCBDropDownList* CBPages;
  TGClass_Layers* Layers = nullptr;
  TGClass_Layer* CurrentLayer = nullptr;
  QString OldName;
};

// The value of an image column of the layer tree: 0 printer, 1 screen, 2 quick setting, -1 none.
int LayerCellValue(const QTreeWidgetItem* Node, int Column);

bool ExecuteLayerPropertiesDialog(TGClass_Layers* ALayers, TGClass_Layer* ALayer, QPoint APos);

class TGFRM_Layers : public TQ3PropertyFrame {
  Q_OBJECT
 public:
  explicit TGFRM_Layers(QWidget* AOwner);
  void SetPropertyClassObject(TG_Quarlo* AProperty, QObject* AParentFrameHandler) override;
  void SetupEdits() override;
  // Two checked sample layers ("Layout", the current one, and "Borehole log") with the
  // advanced columns shown.
  void SetHelpCtrlClassMode(bool HelpCtrlClassMode) override;
  // The hint of a cell of the column: printer, screen, quick setting, and the objects only
  // in advanced mode; none for the name.
  QString CellHint(int Column) const;
  TGClass_GraphicLayers* GraphicLayers() const;
  TGClass_Layers* LayerList() const;
  void FillLayerTree();
  void SetStatus();
  void ShowAdvancedColumns(bool Advanced);
  TGClass_Layer* SelectedLayer() const;
  QTreeWidgetItem* NodeOf(const TGClass_Layer* Layer) const;
  void AddClick();
  void DeleteClick();
  void RenameClick();
  void SetActiveLayer(bool Warn);
  void OrderClick(bool Forward);
  void ZoomClick();
  void AdvancedClick();
  void NodeCheckChanged(QTreeWidgetItem* Node);
  void DoubleClick(QTreeWidgetItem* Node, int Column);
  void CBAllLayersClick();

  TQuarloPanel *FramePanel, *LVPanel, *LegPanel;
  TQuarloCxTreeList* TreeLayers;
  TQuarloSpeedButton *SB_Add, *SB_Delete, *SB_ActLayer, *SB_Rename, *SB_Forward, *SB_Backward, *SB_Zoom,
      *SB_Advanced, *SB_NotAdvanced;
  TQuarloLabel *LBLeg1, *LBLeg2, *LBLeg3;
  TQuarloCheckBox* CBAllLayers;
  TGClass_Graphic* TheGraphic = nullptr;
  bool FIsAdvanced = false;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void ShowNodeValues(QTreeWidgetItem* Node, const TGClass_Layer* Layer);
  void RefreshObjectsTree();
};
