#pragma once
// The tool window that loads the objects of a cross-section: the plan view of the section
// tools with the objects, their list (sorted, multi-select) and values, the southern
// hemisphere, the coordinate factor and how the coordinates are transformed (none, a
// meridian transformation or an EPSG coordinate system chosen in the coordinate-system
// dialog). Objects come by dragging locations, measuring points or queries from the
// navigation tree; the pointer selects by click or rubber band (an overlay drawn from state).

#include <QList>

#include "graphics/sections/TG_Section.h"
#include "methods/Tool_PlanObjectsForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TGClass_GQResult;
class TGClass_GQResultObject;
class TQOM_Elementar;
class TQuarloButtonEdit;
class TQuarloListView;
class TQuarloSpinEdit;

class TTool_CrossSection_Objects : public TTool_PlanObjectsForm {
  Q_OBJECT
 public:
  explicit TTool_CrossSection_Objects(QWidget* AOwner = nullptr);
  ~TTool_CrossSection_Objects() override;

  void InitLanguageCaptions() override;
  void SetHelpCtrlClassMode(bool AMode) override;
  int GetHelpID() override { return 7396; }

  TGClass_Section* CurrentSection() const { return FCurrentSection; }
  void SetCurrentSection(TGClass_Section* ASection);
  void FormHide();
  // Asks the graphic for the sibling tool (2 line, 3 scales, 4 scenes).
  void ChangeTool(qint32 ATool) { PostChangeTool(36, ATool); }

  void FillCoordinateControls();
  void FillCoordHandlingItems();
  void SelectCoordHandlingItem(TCoordinateHandlingMode AMode);
  // The mode whose text the list shows (compared case-insensitive); chm_None for none.
  TCoordinateHandlingMode SelectedCoordHandlingMode() const;
  void UpdateEPSGControls();
  void RetransformObjects();
  void ShowSelectedObjectValues() override;
  void Cbx_CoordHandlingMethodChange();
  void BtnEdit_EPSGButtonClick();
  void ST4REFaktorChange();
  void ST1_CBSuedClick();
  void btn_BTDeleteClick();
  // Adds the result objects not yet in the section; the number added. AAdd makes one
  // object (the section's AddQueryResult unless a test gives another).
  int AddQueryResultObjects(TGClass_GQResult* AResult, const QList<TGClass_GQResultObject*>& AObjects) override;
  std::function<TGClass_SectionObject*(TGClass_GQResult*, TGClass_GQResultObject*)> AddQueryResultObject;
  QList<TGClass_SectionObject*> SelectedObjects() const;
  void SelectObject(TGClass_SectionObject* AObject, bool AScroll);

  QCheckBox* ST1_CBSued;
  QToolButton* spd_Line;
  QToolButton* spd_Scales;
  QToolButton* spd_Scenes;
  QToolButton* spd_Help;
  QLabel* ST1LBCaption;
  QLabel* C2;
  QLabel* ST1LBListe;
  QLabel* ST1LBXn;
  QLabel* ST1LBYn;
  QLabel* ST1LBHn;
  QLabel* ST1LBETn;
  QLabel* ST1LBX;
  QLabel* ST1LBY;
  QLabel* ST1LBH;
  QLabel* ST1LBET;
  QGroupBox* Group_CoordinateHandling;
  QComboBox* Cbx_CoordHandlingMethod;
  QLabel* LB_SectionCoordinateSystem;
  TQuarloButtonEdit* BtnEdit_EPSG;
  QLabel* LB_Faktor;
  TQuarloSpinEdit* ST4REFaktor;

 protected:
  bool HasModel() const override { return FCurrentSection != nullptr; }
  void ModelZoom(bool AZoomIn, const QPoint& AMapPoint, qint32& AHor, qint32 AHorMax, qint32& AVer,
                 qint32 AVerMax) override;
  void ModelResetZoom() override;
  void PaintMap(QPainter& APainter, int AWidth, int AHeight) override;
  void ToolMouseDown(QMouseEvent* AEvent, const QPoint& AMapPoint) override;
  void hideEvent(QHideEvent* AEvent) override;
  TG_Quarlo* ObjectCollection() const override;
  QList<TG_Quarlo*> CollectionObjects() const override;
  QPoint ObjectMapPoint(TG_Quarlo* AObject) const override;
  void ObjectsAdded(qsizetype ACountBefore) override;
  quint16 AddProgressMessage() const override { return 1319; }

 private:
  TGClass_Section* FCurrentSection = nullptr;
};
