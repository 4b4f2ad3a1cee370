#pragma once
// The cross-section of a graphic document: the line of section, the section objects placed
// on it (directly on a line point or projected perpendicularly onto the nearest segment),
// their order and elevations, the scenes every object shows, the section parameters and the
// legend items it produces. While its work is started the section is edited; finishing it
// decides whether the object columns stay linked to the database objects.
//
// The layout (one object frame per positioned object holding one element per scene, the
// section-wide ruler, scale, ground level and legend) reaches the document through
// IQuarloGraphic and IQuarloSectionGraphic, both asked up the parent chain.
#include <QHash>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

#include "base/Ext_math.h"
#include "graphics/elements/Quarlo.GraphicElementInterfaces.h"
#include "graphics/elements/TG_Legend.h"
#include "graphics/sections/TG_SectionObjects.h"
#include "graphics/sections/TG_SectionParams.h"
#include "graphics/sections/TG_SectionScenes.h"
#include "objectmodel/Quarlo.Declare.h"
#include "project/TG_ProjectParams.h"

class IQuarloGraphic;
class QPainter;
class TDeviceContext;
class TGClass_PolyPoints;
class TGClass_ProjectionParams;
class TGClass_World3DObjects;
class TGClass_WorldPoints3D;
class TGClass_GQResult;
class TGClass_GQResultObject;
class TGClass_GraphicElementar;
class TGClass_GraphicObjects;
struct TObjectLOCRegistry;

enum TSectionObjectsChangeFlag : quint8 {
  socfl_SectionStart = 0,
  socfl_RecalcAllObjects = 1,
  socfl_NewObject = 2,
  socfl_DeleteObject = 3,
  socfl_ScenesChanged = 4,
  socfl_ScenesLoaded = 5,
  socfl_SceneObjectsChanged = 6,
  socfl_DimensionChanged = 7,
  socfl_BreakOff = 8,
  socfl_RefreshObjectData = 9,
};

enum TSectionMapToolType : quint8 { Zeiger = 0, ZoomIn = 1, ZoomOut = 2, Pan = 3, DrawLine = 4, DrawPrj = 5 };

// What the section needs of its document beyond IQuarloGraphic: the object frames and the
// column elements it fills them with, and the loading of a location into a frame.
class IQuarloSectionGraphic {
 public:
  virtual ~IQuarloSectionGraphic() = default;
  // A new object frame (an element offering IQuarloGraphicGroup and IQuarloObjectFrame),
  // appended to the document's elements on ALayer; nullptr when the document makes none.
  virtual TGClass_GraphicElementar* SECTION_AddObjectFrame(qint32 ALayer) = 0;
  // The object frames on ALayer, in element order.
  virtual QList<TGClass_GraphicElementar*> SECTION_ObjectFramesOnLayer(qint32 ALayer) = 0;
  // The object frames of every layer, each layer's in element order: one walk over the
  // elements for a walk over all objects.
  virtual QHash<qint32, QList<TGClass_GraphicElementar*>> SECTION_ObjectFramesByLayer() = 0;
  // A new element of that kind owned by the caller; nullptr for a kind the document cannot make.
  virtual TQuarloPtr<TGClass_GraphicElementar> SECTION_CreateElement(TQL_OType AKind) = 0;
  // Loads the location into the frame (its object cache); ARefresh empties the cache first;
  // ALinkToObjects keeps the frame linked to the database object, else the frame holds the
  // object's data. Raises on failure, the frame's cache left without the object.
  virtual void SECTION_LoadObject(TGClass_GraphicElementar* AFrame, TGClass_ProjectParams* AProject,
                                  qint16 ALocationID, bool ARefresh, bool ALinkToObjects) = 0;
  // Whether a sub-section of the document has objects on its line.
  virtual bool SECTION_HasSubSectionObjects() { return false; }
};

// What the projection check asks of an object frame of a section graphic: the elevation of
// its first object with the paper y where it begins, and that object's project and location.
class IQuarloSectionFrameInfo {
 public:
  virtual ~IQuarloSectionFrameInfo() = default;
  virtual bool DATA_GetElevationInfo(double& AElevation, qint32& ABeginPY) = 0;
  virtual bool DATA_GetSectionLocation(QString& AProjectID, qint32& ALocationID) = 0;
};

// A scroll bar of the section map: its position and its greatest position.
struct TSectionMapScrollBar {
  qint32 Position = 0;
  qint32 Max = 0;
};

// The finish callback: CanChange whether the user may choose; LinkToObjects in and out.
using TSectionFinishCallback = std::function<bool(TG_Quarlo* Sender, bool CanChange, bool& LinkToObjects)>;

class TGClass_Section : public TG_Quarlo, public IQuarloSceneProducer, public IQuarloLegendItemProducer {
  QUARLO_CLASS(TGClass_Section, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, SectionObjects, TGClass_SectionObjects), (Child, 2, ProjectList, TGClass_ProjectList),
                    (Child, 3, SectionParams, TGClass_SectionParams), (Child, 4, SectionPoints, TGClass_SectionPoints),
                    (Child, 5, SectionScenes, TGClass_SectionScenes), (String, 6, SectionName),
                    (Child, 7, LegendItems, TGClass_LegendItems))
 public:
  void InitRuntime() override;
  void AfterInitClass() override;
  void InitHelp() override { SetHelpClassID(7393); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 167; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void BeforeDeleteCollectionItem(TG_Quarlo* Item, bool& ItemRemoved) override;
  void TreeViewUI_CreateChildNodes() override;
  void AfterUserDuplicateCollectionItem(TG_Quarlo* ASourceClass) override;
  // A layout copied to another database or project takes the section's projects and
  // objects along.
  void ChangeInternalDocumentLinks(TG_Quarlo* ChangeInfo) override;

  // --- IQuarloSceneProducer: a free id for the scene, added to every object. Without a free
  // id the scene keeps id 0 and the error 20092 is raised.
  void SceneCreated(TG_Quarlo* AScene) override;
  // --- IQuarloLegendItemProducer
  TG_Quarlo* LEGEND_GetItems() override { return LegendItems(); }

  // A new scene with a free id added to every object; refused (20092, nothing added) when
  // all 50 ids are taken.
  TGClass_SectionScene* AddSectionScene(const QString& AName, TQL_OType AType,
                                        TSectionSceneObjectsType ASceneObjectsType);

  // --- line and objects
  // From the first polyline (a TGClass_PolyPoints) of the collection NewPolys.
  void LoadSectionLine(TG_Quarlo* NewPolys);
  void ClearSchnittLine();
  // Adds a location of a registry row; none when the row has no coordinates. A location
  // number outside -32768..32767 is refused (20093).
  TGClass_SectionObject* AddSectionObject(TGClass_ProjectParams* AProjectParams, qint32 LocationID,
                                          const TObjectLOCRegistry& ARegistry, const QString& ALongName);
  TGClass_SectionObject* AddQueryResult(TGClass_GQResult* AnQuery, TGClass_GQResultObject* AnLoc);
  void CalcObjectCoordinates(TGClass_SectionObject* AObject);
  bool SetObjectCoordinates(TGClass_SectionObject* AObject, double X, double Y, qint32 EPSG, double ZBegin,
                            double ZEnd);
  void TransformCoordinates();
  // Re-reads the coordinates of the unpositioned objects; every failure is collected and
  // raised as one error (20094) after the last object.
  void RefreshSectionObjects();
  // A positioned object takes X, Y, EPSG, elevation and end depth from the general data of
  // its frame's loaded object (an empty field keeps the value); a moved object sets
  // CoordinatesChanged and moves its line point.
  void UpdateObjectFromData(TGClass_SectionObject* AObject);
  void GetSectionPointCoords(const TGClass_SectionPoint* APoint, double& X, double& Y) const;
  void CalcSectionPointsDistance();
  bool CheckVerticalIntersection(TGClass_SectionObject* ASectionObject);
  bool CheckProjectedObjects();
  double GetSectionDistance(const TGClass_SectionObject* AObject) const;
  void SortSectionObjects();
  // The loaded object's elevation plus the value of CalculateAbsoluteVar; 9999 when it has none.
  virtual double GetObjectElevation(TG_Quarlo* ALoadedObject) const;
  void CalcObjectElevations();
  void GetLayerNumbers(TGClass_IDList* ALayerNumbers) const;

  // --- scenes and layers
  void SetFullSceneUsing();
  bool FindSectionSceneName(qint32 ElementLayer, qint32 SectionSceneID, QString& SceneName) const;
  void RemoveSceneID(TGClass_SectionScene* AScene);
  void CheckObjectSceneIDs();
  void DeleteScene(TGClass_SectionScene* AScene);
  // A legend scene whose element is found hands that element's drawing to the document as
  // plain elements on the active layer, and the scene is deleted; any other scene stays.
  void BreakOffLegendScene(TGClass_SectionScene* AScene);
  void CheckObjectLayer(TGClass_SectionObject* AObject);
  void CheckRemoveGraphicObjects(TGClass_SectionObject* AObject);
  void CheckSectionLayerNames();

  // --- life cycle and change propagation
  void SectionStart();
  void SectionStop(const TSectionFinishCallback& ASectionFinishDialog);
  bool RequiresObjectLink();
  bool MustShowFinishSectionDialog();
  bool FinishSection(bool UserCallOptions, const TSectionFinishCallback& ASectionFinishDialog);
  bool CanBreakoff() const;
  void BeforeDelete();
  void SectionObjectsChanged(TSectionObjectsChangeFlag ChangeFlag);
  void CheckSectionObjects(TSectionObjectsChangeFlag ChangeFlag);
  void SectionDimensionChanged(TSectionObjectsChangeFlag ChangeFlag);
  bool IsMasterCross() const;
  bool AllowPreparePage();

  // --- layout
  void CalculateSection();
  void CalcElevationRange();
  void BuildObjectFrame(TGClass_SectionObject* AObject, TSectionObjectsChangeFlag ChangeFlag);
  void PlaceObjectScenes(TGClass_SectionObject* AObject);
  TGClass_GraphicElementar* FindSceneElement(TGClass_SectionScene* AScene);
  void CalcGroundLevel();
  void CalcObjectInfo();
  void CalcHorScale();
  void PlaceLegend();
  void CalcLegendItems();
  // A scene's parameters changed by the user (TheAction: the change code of the property
  // frame): every object's element of the scene takes them and is calculated and placed again.
  void ScenePropertyChanged(TGClass_SectionScene* AScene, TG_Quarlo* Sender, TDeviceContext* CalcDC,
                            qint32 TheAction);
  // ScenePropertyChanged for a change below a scene with one of the codes that concern it.
  void SectionPropChange(TG_Quarlo* Sender, qint32 TheAction, TDeviceContext* CalcDC);
  // The start and end paper x of the objects; an end equal to the start becomes start + 10.
  void GetObjectsSpan(qint32& AStart, qint32& AEnd) const;
  // The unit name of the section's coordinate system: with chm_UseEPSG and an EPSG code.
  QString GetCoordinateUnitName() const;
  // The vertical scale denominator of the columns.
  double VerticalScale() const;

  // --- the section map (TG_SectionMap.cpp): a plan view of objects, projections and line
  // in a paint box of BoxSize pixels whose content is offset by (VX, VY).
  void CalcMap();
  // Map positions of the objects and points at Scale; MaR is not used. A point whose
  // position leaves 32 bits gets 2147483647 in both; so does an object.
  void CalcMapObjectsCoords(double MiR, double MiH, double MaR, double MaH, double Scale);
  void ClearMap(QPainter& TheMap, QSize BoxSize);
  void DrawMapFrame(qint32 VX, qint32 VY, QPainter& TheMap, QSize BoxSize);
  void DrawMapObjects(qint32 VX, qint32 VY, QPainter& TheMap, QSize BoxSize);
  void DrawMapObjectsLine(qint32 VX, qint32 VY, QPainter& TheMap, QSize BoxSize);
  // Zoom in doubles the factor (at most 128), every other tool halves it (at least 1); the
  // map point under the mouse stays in place.
  void MapZoom(TSectionMapToolType ActPntType, QPoint MPoint, TSectionMapScrollBar& HorSB, TSectionMapScrollBar& VerSB);
  QPoint ClientMousePosToMap(QPoint ClientMousePos, const TSectionMapScrollBar& HorSB,
                             const TSectionMapScrollBar& VerSB) const;
  // MapRect: the paint box's client rectangle in screen coordinates.
  bool CheckMouseWheel(const QRect& MapRect, TSectionMapToolType ActPntType, QPoint MousePos,
                       TSectionMapScrollBar& HorSB, TSectionMapScrollBar& VerSB);

  // --- between the section drawing, the map plane and the world (TG_SectionMap.cpp)
  // The paper x of a world point projected onto the line (the page's projection).
  qint32 CalculatePaperX(double WorldX, double WorldY, bool& CalculateOK);
  // Appends a paper point for every 3D point that projects onto the line, in input order.
  bool LoadTin(TGClass_ProjectionParams* PrjSystem, TGClass_WorldPoints3D* WorldPoints3D, TGClass_PolyPoints* PolyPoints);
  // 0 and the parameters filled from the leftmost object frame, or the failing condition 1-4.
  qint32 SectionProjectionOK(TGClass_ProjectionParams* AdjustedProjectionParams);
  // A drawing point (distance x 100, elevation x 100) as a world point; before the start and
  // beyond the end the first and last segment of length are extended.
  bool CalcWorldVertex(double PX, double PY, double& NX, double& NY, double& NZ);
  void Create3DObjects(TGClass_GraphicObjects* GraphicObjects, TGClass_World3DObjects* Objects3D);
  // The line as a numbered point file, Z the station in hundredths; nothing without points.
  void SaveSectionLineAsUngenerateTin(const QString& FileName);

  // --- run time
  double FMaxExtend = 0;
  qint32 FMinElementX = 0, FMaxElementX = 0, FMinElementY = 0, FMaxElementY = 0;
  qint32 FSectionInnerHeight = 0;
  // The positioned objects while the frames are built (none outside that walk).
  std::optional<qint32> FPositionedCount;
  // The object frames by layer while the frames are built: the walk keeps it true for the
  // layers it empties or fills (none outside that walk).
  std::optional<QHash<qint32, QList<TGClass_GraphicElementar*>>> FFramesByLayer;
  QList<TGClass_GraphicElementar*> ObjectFramesOnLayer(IQuarloSectionGraphic* AGraphic, qint32 ALayer);
  double MinSectionXCoord = 0, MaxSectionXCoord = 0, MinSectionYCoord = 0, MaxSectionYCoord = 0;
  double MaxElevation = 0, MinElevation = 0, LowElevation = 0;
  qint32 SchnittLCMM = 0, SchnittHCMM = 0;
  double MapScreenScale = 1.0;
  qint32 MapScaleFactor = 1, MapScrollX = 0, MapScrollY = 0;
  // Where the section's tool windows were last shown (screen pixels; empty: not yet).
  TIntRect ToolScreenRect;
  bool WorkStarted = false;
  bool CoordinatesChanged = false;

 protected:
  TGClass_Section() = default;

 private:
  IQuarloGraphic* Graphic() const;
  IQuarloSectionGraphic* SectionGraphic() const;
  void UpdateSectionPoint(TGClass_SectionObject* AObject, TGClass_SectionPoint* APoint);
  TGClass_GraphicObjects* FrameObjects(TGClass_GraphicElementar* AFrame) const;
};

// Messages of the cross-section.
inline constexpr quint16 QX_SectionScenesFull = 20092;
inline constexpr quint16 QX_SectionLocationOutOfRange = 20093;  // %s
inline constexpr quint16 QX_SectionRefreshFailed = 20094;       // %s
inline constexpr quint16 QX_SectionNoFreeLayer = 20745;         // %s (number of objects)
