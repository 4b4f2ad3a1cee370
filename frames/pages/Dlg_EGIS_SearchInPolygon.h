#pragma once
// The search in polygons: a tool window over a map that finds the objects of one of the map's
// query layers lying inside polygons of another of its layers (the selected ones, or those an
// attribute condition chooses), optionally widened by a buffer zone. It shows the result in a
// small preview map and, on "Select Objects", selects the found objects in the map. Its
// settings are kept per user under "ChildWindows\EGIS".
//
// The polygons are united in one operation and every object is tested against one prepared
// search area (gis/tools/EGIS_PolygonSearch.h). A condition that is not valid shows its error
// in the status line and selects nothing.
#include <QPoint>
#include <QPointer>
#include <QString>
#include <memory>

#include "ui/Q3BForm.h"

class QKeyEvent;
class TGClass_EGIS_LayerElementarVector;
class TGClass_EGIS_Map;
class TGISLayerVector;
class TGISViewer;
class TQuarloBevel;
class TQuarloButton;
class TQuarloCBDropDownList;
class TQuarloCheckBox;
class TQuarloImage;
class TQuarloLabel;
class TQuarloMemo;
class TQuarloPanel;
class TQuarloRadioButton;
class TQuarloSpinEdit;
class TQuarlo_GisViewerWnd;

// The settings key below the user settings root, and the name of the preview's layer.
inline constexpr const char* kSearchInPolygonKey = "ChildWindows";
inline constexpr const char* kSearchInPolygonSection = "EGIS";
// The preview draws the search area in "DemoLayer" and the found objects, as markers with a
// black outline, in a layer of their own (the GIS layer's look belongs to a layer, not to a
// shape).
inline constexpr const char* kSearchInPolygonPreviewLayer = "DemoLayer";
inline constexpr const char* kSearchInPolygonObjectsLayer = "DemoLayerObjects";

class TDlgEGISSearchInPolygon : public TQuarloToolDlg {
  Q_OBJECT
 public:
  explicit TDlgEGISSearchInPolygon(QWidget* AOwner = nullptr);
  ~TDlgEGISSearchInPolygon() override;

  void InitLanguageCaptions() override;
  void SetHelpCtrlClassMode(bool AHelpCtrlClassMode) override;
  int GetHelpID() override { return 10745; }

  // Binds the dialog to the map (not owned), its top-left corner at APoint: the layer lists,
  // the stored settings, the preview's system, then a preview search.
  void SetupEdits(TGClass_EGIS_Map* AMap, QPoint APoint);
  // The map's selection changed: a preview search while the dialog is showing.
  void MapSelectionChanged();

  enum class TSearchMode { Preview, Execute };
  void RunSearch(TSearchMode AMode);

  TGClass_EGIS_Map* QuarloMap() const { return FQuarloMap; }
  TGISViewer* PreviewViewer() const { return FPreview.get(); }
  TGISLayerVector* PreviewLayer() const;
  TGISLayerVector* PreviewObjectsLayer() const;
  // The number of objects the last search found (-1 when it found no search area).
  qint32 LastFoundCount() const { return FLastFound; }

  TQuarloPanel* Panel_Top;
  TQuarloLabel* LB_QuarloHelpText;
  TQuarloPanel* Panel_Main;
  TQuarloLabel* LB_QuarloLayer;
  TQuarloCBDropDownList* Cbx_QuarloLayer;
  TQuarloBevel* QuarloBevel1;
  TQuarloLabel* LB_PolygonLayer;
  TQuarloCBDropDownList* Cbx_BaseLayer;
  TQuarloRadioButton* RB_PolygonSelected;
  TQuarloRadioButton* RB_PolygonCondition;
  TQuarloMemo* Memo_PolygonCondition;
  TQuarloButton* Btn_RefreshCondition;
  TQuarloCheckBox* Check_UseBuffer;
  TQuarloSpinEdit* SpinEdit_Buffer;
  TQuarloLabel* LB_MapUnit;
  TQuarloCheckBox* Check_AutoRefresh;
  TQuarloPanel* Panel_PreviewGIS;
  TQuarlo_GisViewerWnd* FGISDemo;
  TQuarloPanel* Panel_Bottom;
  TQuarloButton* Btn_Execute;
  TQuarloButton* Btn_Help;
  TQuarloPanel* Panel_StatusBar;
  TQuarloImage* Img_State;
  TQuarloLabel* LB_ProcessInfo;

 protected:
  void keyPressEvent(QKeyEvent* AEvent) override;
  void hideEvent(QHideEvent* AEvent) override;

 private:
  void FillLists();
  void LoadSettings();
  void SaveSettings() const;
  void UpdateControls();
  void OnRebuild();
  void SpinEdit_BufferChange();
  void ShowState(int AImageIndex, const QString& AText);
  void ZoomPreview();
  TGClass_EGIS_LayerElementarVector* ChosenLayer(const TQuarloCBDropDownList* AList) const;

  bool FInSetup = false;
  bool FInSearch = false;
  qint32 FLastFound = -1;
  TGClass_EGIS_Map* FQuarloMap = nullptr;
  std::unique_ptr<TGISViewer> FPreview;
};

// Opens the search over AMap (one dialog per owner, made on first use and kept; shown again
// when hidden) with its top-left corner at APoint; the dialog shown. The map's selection
// changes reach the dialog's MapSelectionChanged after the handler the map had.
TDlgEGISSearchInPolygon* ShowSearchInPolygonDialog(TGClass_EGIS_Map* AMap, QPoint APoint, QWidget* AOwner);
