#pragma once
// The section objects of a cross-section: one per shown location (borehole, well, measuring
// point) with its map point, its place on the line of section, the scenes it shows and the
// user's shift of each scene element; at run time its paper position and object frame.
#include <QPoint>
#include <QString>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValueLists.h"

class TGClass_GraphicElementar;
class TGClass_QuarloObject;

// The database object behind a frame's first object (a loaded object or the object itself).
TGClass_QuarloObject* SectionQuarloObjectOf(TG_Quarlo* AFrameObject);

enum TSectionPositionType : quint8 { spt_none = 0, spt_direct = 1, spt_projection = 2 };
enum TSectionObjectHorPosition : quint8 { sohp_left = 0, sohp_middle = 1, sohp_right = 2, sohp_none = 3 };

class TGClass_SectionObjectScenePosition : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SectionObjectScenePosition, TG_Quarlo)
  QUARLO_PROPERTIES((Word32, 1, SceneID), (Int32, 2, X), (Int32, 3, Y))
 protected:
  TGClass_SectionObjectScenePosition() = default;
};

// At most one item per scene.
class TGClass_SectionObjectScenePositions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SectionObjectScenePositions, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_SectionObjectScenePosition))
 public:
  TGClass_SectionObjectScenePosition* FindPosition(quint32 SceneID) const;
  TGClass_SectionObjectScenePosition* PositionNeed(quint32 SceneID);
  // (0, 0) when the scene has no shift.
  QPoint GetPosition(quint32 SceneID) const;
  void DeletePosition(quint32 SceneID);

 protected:
  TGClass_SectionObjectScenePositions() = default;
};

class TGClass_SectionObject : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SectionObject, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, ProjectID), (Int16, 2, LocationID), (String, 3, ShortName), (String, 4, LongName),
                    (Real, 5, XCoord), (Real, 6, YCoord), (Real, 7, ZCoordB), (Real, 8, ZCoordE),
                    (Real, 9, XCalcCoord), (Real, 10, YCalcCoord), (Real, 11, XIntersectCoord),
                    (Real, 12, YIntersectCoord), (Int16, 13, LineSection, -1),
                    (Enum, 14, PositionType, TSectionPositionType, spt_none), (Child, 15, SceneIDs, TGClass_IDList),
                    (Int16, 16, GraphicLayerID),
                    (Child, 17, ScenePositions, TGClass_SectionObjectScenePositions), (Word32, 18, EPSG))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  QString GetUserClassName() override { return LongName(); }
  TVariant GetSortValue() override;

  // Positioned, with an object frame that holds a loaded object.
  bool CanUsedForConstruction();
  double CalcDistanceBetween(const TGClass_SectionObject* AOther) const;
  // 0 unless projected; else the distance from the calculated point to the foot point.
  double ProjectionDistance() const;
  bool IsPositioned() const { return PositionType() != spt_none; }

  // --- run time (set by the cross-section)
  qint32 MapPapX = 0, MapPapY = 0, MapVIX = 0, MapVIY = 0;
  double StartDistance = 0;
  double Elevation = 0;
  double BegT = 0;
  qint32 PapX = 0, PapY = 0;
  double MaxYWide = 0;
  qint32 PapYWide = 0;
  TSectionObjectHorPosition ObjectHorPosition = sohp_none;
  // Not owned: the frame holding the object's column elements.
  TGClass_GraphicElementar* ObjectFrame = nullptr;

 protected:
  TGClass_SectionObject() = default;
};

class TGClass_SectionObjects : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SectionObjects, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_SectionObject))
 public:
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 126; }
  void InitHelp() override { SetHelpClassID(7396); }
  void TreeViewUI_CreateChildNodes() override {}
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;

  qsizetype Count() const { return ItemCount(); }
  TGClass_SectionObject* Object(qsizetype AIndex) const;
  TGClass_SectionObject* AddObject();

  TGClass_SectionObject* ReturnBrg(const QString& APrjID, qint16 ALocID) const;
  // The first object whose map point lies in [MapPap - W, MapPap + W) in both directions.
  TGClass_SectionObject* FirstInRect(QPoint MPoint, qint32 W) const;
  // The first object whose calculated point lies strictly within 0.009 in both directions.
  TGClass_SectionObject* FirstOnPnt(double RX, double RY) const;
  qint32 SchnittBrgC() const;
  bool CalcMinMax(double& MinR, double& MinH, double& MaxR, double& MaxH) const;
  void ResetSceneIDs();
  void AddSceneID(quint32 SceneID);
  void DeleteSceneID(quint32 SceneID);
  bool HasObjectsWithTableClassData();
  bool HasProjectedObjects();
  TGClass_SectionObject* FindSectionObjectByLayer(qint32 LayerID) const;
  bool IsLayerOfSection(qint32 LayerID) const { return FindSectionObjectByLayer(LayerID) != nullptr; }
  TGClass_SectionObject* FindPreviousObjectInSection(qsizetype CurrentIndex) const;
  TGClass_SectionObject* FindNextObjectInSection(qsizetype CurrentIndex) const;
  void GetObjectsStartEnd(qint32& PapXStart, qint32& PapXEnd) const;

  // The number of positioned objects right after loading.
  qint32 LoadedUsedObjectCount = 0;

 protected:
  TGClass_SectionObjects() = default;
};
