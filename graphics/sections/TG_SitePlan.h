#pragma once
// The site plan of a graphic: located objects of one or more projects placed by their
// coordinates at a fixed map scale, each as a point symbol, a name label and a tag line from
// the label to the symbol, inside a map frame. The plan draws nothing itself: it makes and
// keeps ordinary elements (text, line, symbol) in the owning document, one drawing layer per
// scene, and keeps them in step with objects, frame, scale and position. It reaches the
// document through IQuarloGraphic and IQuarloSitePlanGraphic, both asked up the owner chain.
#include <QString>
#include <memory>

#include "graphics/elements/Quarlo.GraphicElementInterfaces.h"
#include "graphics/elements/TG_Legend.h"
#include "graphics/sections/TG_SitePlanGraphic.h"
#include "graphics/sections/TG_SitePlanObjects.h"
#include "graphics/sections/TG_SitePlanParams.h"
#include "graphics/sections/TG_SitePlanScenes.h"
#include "objectmodel/Quarlo.Declare.h"
#include "project/TG_ProjectParams.h"

class IQuarloGraphic;
class TDeviceContext;
class TGClass_GraphicObjects;
class TGClass_Table;
class TGClass_GQResult;
class QPainter;

enum TSitePlanChangeFlag : quint8 {
  sitecfl_SitePlanStart = 0,
  sitecfl_ScaleChanged = 1,
  sitecfl_DeleteObjects = 2,
  sitecfl_AddObjects = 3,
  sitecfl_CoordFrame = 4,
  sitecfl_ChangeHemisphere = 5,
  sitecfl_ChangeMeridian = 6,
  sitecfl_OffsetFrame = 7,
  sitecfl_OffsetObjects = 8,
  sitecfl_SceneVisibleFlag = 9,
  sitecfl_SceneAddDelete = 10,
  sitecfl_SceneProperties = 11,
  sitecfl_CalculationOptions = 12,
};

enum TSitePlanMapToolType : quint8 { spmt_Zeiger = 0, spmt_ZoomIn = 1, spmt_ZoomOut = 2, spmt_Pan = 3 };

class TGClass_SitePlan : public TG_Quarlo, public IQuarloSceneProducer, public IQuarloLegendItemProducer {
  QUARLO_CLASS(TGClass_SitePlan, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, SitePlanObjects, TGClass_SitePlanObjects), (Child, 2, ProjectList, TGClass_ProjectList),
                    (Child, 3, SitePlanParams, TGClass_SitePlanParams), (Child, 4, SitePlanScenes, TGClass_SitePlanScenes),
                    (String, 5, SitePlanName), (Bool, 6, UseInLayoutOverview),
                    (Child, 7, LegendItems, TGClass_LegendItems))
 public:
  void InitRuntime() override;
  void InitHelp() override { SetHelpClassID(7432); }
  void BeforeTGStore() override;
  void AfterTGStore() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 94; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void AfterUserDuplicateCollectionItem(TG_Quarlo* ASourceClass) override;
  void BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved) override;
  void TreeViewUI_CreateChildNodes() override;
  void ChangeInternalDocumentLinks(TG_Quarlo* ChangeInfo) override;
  // The object-type parameters of the database of the first project entry (nothing without
  // one); always true.
  bool BuildParameterTree(TG_Quarlo* PropQuarlo, qint32 PropID, TGClass_QuarloTree* Tree, QString& InfoHint) override;
  // --- IQuarloSceneProducer, IQuarloLegendItemProducer
  void SceneCreated(TG_Quarlo* AScene) override;
  TG_Quarlo* LEGEND_GetItems() override { return LegendItems(); }

  TGClass_SitePlanParams* Params() const { return SitePlanParams(); }
  TGClass_SitePlanObjects* Objects() const { return SitePlanObjects(); }
  TGClass_SitePlanScenes* Scenes() const { return SitePlanScenes(); }
  IQuarloGraphic* GetGraphicInterface() const;
  IQuarloSitePlanGraphic* SitePlanGraphic() const;
  // No owner of class 792 (the further site plans).
  bool IsMasterSitePlan() const { return !GetParentClass(792); }
  // The plan takes its objects from the layout overview and is stored without them.
  bool IsLayoutOverviewPlan() const { return UseInLayoutOverview(); }

  // --- lifecycle and object sources
  void SitePlanStartStop();
  bool CanBreakoff() const;
  // Raises 20491 for a location outside 16 bits; nullptr without the graphic or without
  // coordinates.
  TGClass_SitePlanObject* AddSitePlanObject(TGClass_ProjectParams* ProjectParams, qint32 ALocID);
  void ObjectsFromTable(const QString& ADatabaseName, TGClass_Table* Objects);
  // The objects of a query result of the layout overview (nullptr: none), only with
  // UseInLayoutOverview; the quick-view flags are cleared first.
  void ObjectsFromLayoutOverview(TGClass_GQResult* QOMObjects);
  void TransGauss();
  void ClearSitePlanObjects();
  void LoadSitePlanObjects();
  void BeforeDelete();
  // The general-data field names of the database of the first project entry into AList
  // (nothing without one).
  void GetGenDataFieldNames(QStringList& AList);

  // --- frame and scale
  void SetFrameToObjectMax();
  void CalculateAutoScale();
  void FrameChanged();
  bool AllowRoundCorners() const;
  void CalculateFinalValues();
  void CalculateFinalFrame();
  void CalcPlanSize();

  // --- the rebuild cycle
  void CheckSitePlanObjects(TSitePlanChangeFlag ChangeFlag);
  void CheckSitePlanPositions(TSitePlanChangeFlag ChangeFlag);
  void CheckSitePlanObjectsProperties();
  void CheckRemoveSceneGraphicObjects(TGClass_SitePlanObject* AObject);
  void BuildObjectElements(TGClass_SitePlanObject* AObject, TSitePlanChangeFlag ChangeFlag, TDeviceContext* CalcDC);
  void PlaceObjectElements(TGClass_SitePlanObject* AObject);
  void BuildFrameElements();
  void BuildLegendItems();
  void SetSitePlanPosition(qint32 NewPositionX, qint32 NewPositionY);
  bool AllowPreparePage() const;
  void PreparePlanPage();
  void CheckSitePlanLayers(TGClass_SitePlanScene* AScene);
  void RemoveScene(TGClass_SitePlanScene* Scene);
  QList<qint32> GetLayerNumbers() const;

  // --- preview (pixels of a paint box of AWidth x AHeight drawn with APainter)
  void ClearMap(QPainter& APainter, qint32 AWidth, qint32 AHeight);
  void DrawMapFrame(qint32 VX, qint32 VY, QPainter& APainter, qint32 AWidth, qint32 AHeight);
  void DrawMapObjects(qint32 VX, qint32 VY, QPainter& APainter, qint32 AWidth, qint32 AHeight);
  void CalcPreviewPositions(double A, double C, double B, double D, double AScreenScale);
  // The zoom of the preview: in by 2 up to 128, out by 2 down to 1; the scroll positions
  // (clamped to 0 .. their maximum) keep the point under the mouse in place.
  void MapZoom(TSitePlanMapToolType ActPntType, const QPoint& MPoint, qint32& HorPos, qint32 HorMax, qint32& VerPos,
               qint32 VerMax);

  // --- quick view (the item is the document's site-plan scale selector, class 1076)
  TG_Quarlo* QView_IAmQVClassHandler(TG_Quarlo* Config);
  bool QView_PrepareConfigClass(TG_Quarlo* Config);
  void QView_DoPropChange(TG_Quarlo* Config, qint32 TheAction);
  void QView_ParametersChanged();

  // --- run time
  TG_Object* SaveSitePlanObjects = nullptr;
  TG_Object* SaveProjectList = nullptr;
  // Their places among the plan's items, so that a store leaves the plan as it was.
  qsizetype SaveSitePlanObjectsIndex = -1;
  qsizetype SaveProjectListIndex = -1;
  bool PrevShowGitt = false, PrevShowNames = true;
  double PlanLR = 0, PlanHR = 0;
  qint32 PlanLCMM = 0, PlanHCMM = 0;
  qint32 MaxScOffX = 0, MaxScOffY = 0;
  double MapScreenScale = 1.0;
  qint32 MapScaleFactor = 1;
  qint32 MapScrollX = 0, MapScrollY = 0;
  bool WorkStarted = false;
  TIntRect ToolScreenRect;

 private:
  // During a rebuild cycle: the elements on the scene layers by their element name (lower
  // case), gathered once instead of once per object.
  QHash<QString, QList<TG_Object*>>* FElementsByName = nullptr;
  void GatherObjectElements(TGClass_GraphicObjects* AElements, const QString& AName, TG_Quarlo* AInto);

 protected:
  TGClass_SitePlan() = default;
  ~TGClass_SitePlan() override;
};

// The further site plans of a graphic; its tree and list show the master plan first.
class TGClass_Siteplans : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Siteplans, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_SitePlan))
 public:
  void InitHelp() override { SetHelpClassID(7432); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 94; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  bool EnableDeleteCollectionItem(TG_Quarlo* Item) override;
  bool CanDeleteCollectionItem(TG_Quarlo* Item, QString& MessageText) override;
  void BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved) override;
  void TreeViewUI_CreateChildNodes() override;
  void ListViewUI_AddClasses(TG_Quarlo* ListViewClasses) override;

  TGClass_SitePlan* Plan(qsizetype AIndex) const { return ItemAs<TGClass_SitePlan>(this, int(AIndex)); }
  // The master plan (the graphic's direct child of class 299, sort id 1) and the own plans
  // (sort ids 2, 3, ...); nothing outside a graphic.
  QList<TGClass_SitePlan*> ShownPlans();

 protected:
  TGClass_Siteplans() = default;
};
