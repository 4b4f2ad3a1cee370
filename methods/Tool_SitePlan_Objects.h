#pragma once
// The tool window that loads the objects of a site plan: the plan view of the section tools
// with the objects, their list, the meridian transformation, the southern hemisphere, the
// coordinate factor and the map limits (user-defined or fitted to the objects). Objects come
// by dragging locations, measuring points or queries from the navigation tree.

#include <QList>

#include "methods/Tool_PlanObjectsForm.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TGClass_GQResult;
class TGClass_GQResultObject;
class TGClass_SitePlan;
class TGClass_SitePlanObject;
class TQOM_Elementar;
class TQuarloListView;
class TQuarloSpinEdit;

class TTool_SitePlan_Objects : public TTool_PlanObjectsForm {
  Q_OBJECT
 public:
  explicit TTool_SitePlan_Objects(QWidget* AOwner = nullptr);
  ~TTool_SitePlan_Objects() override;

  void InitLanguageCaptions() override;
  void SetHelpCtrlClassMode(bool AMode) override;
  int GetHelpID() override { return 7434; }

  TGClass_SitePlan* CurrentSitePlan() const { return FCurrentSitePlan; }
  void SetCurrentSitePlan(TGClass_SitePlan* APlan);
  // What hiding does: the view goes into the plan, the plan is forgotten.
  void FormHide();

  void FillMeridianControls();
  void FillFrameControls();
  void ShowSelectedObjectValues() override;
  void ST1RGMeridianClick(int AIndex);
  void ST1_CBSuedClick();
  void OnFrameCoordsChanged(QObject* ASender);
  void btn_SetMaxClick();
  void ChooseAutoFrame();
  void btn_BTDeleteClick();
  // Adds the result objects (not yet in the plan, their project in the result's list);
  // the number added.
  int AddQueryResultObjects(TGClass_GQResult* AResult, const QList<TGClass_GQResultObject*>& AObjects) override;
  // The objects selected in the list, in list order.
  QList<TGClass_SitePlanObject*> SelectedObjects() const;
  // Selects the list item of the object in addition to the others.
  void SelectObject(TGClass_SitePlanObject* AObject, bool AScroll);

  QCheckBox* ST1_CBSued;
  QToolButton* spd_Scales;
  QToolButton* spd_Scenes;
  QToolButton* spd_Help;
  QLabel* ST1LBCaption;
  QLabel* C2;
  QLabel* ST1LBListe;
  QLabel* ST1LBX;
  QLabel* ST1LBY;
  QGroupBox* ST1RGMeridian;
  QButtonGroup* MeridianGroup;
  QList<QRadioButton*> MeridianItems;
  QGroupBox* GBFactor;
  TQuarloSpinEdit* EDCFact;
  QGroupBox* GBCoords;
  QLabel* LBX1;
  QLabel* LBY1;
  QLabel* LBX2;
  QLabel* LBY2;
  TQuarloSpinEdit* REX1;
  TQuarloSpinEdit* REY1;
  TQuarloSpinEdit* REX2;
  TQuarloSpinEdit* REY2;
  TQuarloSpinEdit* EDR;
  QCheckBox* CBR;
  QPushButton* btn_SetMax;
  QRadioButton* RBUser;
  QRadioButton* RBAuto;

 protected:
  bool HasModel() const override { return FCurrentSitePlan != nullptr; }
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
  quint16 AddProgressMessage() const override { return 2397; }

 private:
  TGClass_SitePlan* FCurrentSitePlan = nullptr;
};
