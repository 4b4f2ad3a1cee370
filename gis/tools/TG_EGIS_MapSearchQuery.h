#pragma once
// The search of a map: the shapes of its vector layers that satisfy an attribute condition,
// in the whole map or its visible part, selected all at once (and zoomed to), stepped through
// one per call, or shown alone while every other shape is hidden. Required layers and fields
// can be checked first.
#include <QList>
#include <QPair>
#include <functional>

#include "gis/kit/GISKit.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValueLists.h"

class TGClass_EGIS_Map;
class TGClass_EGIS_LayerElementar;

enum TMapSearchExtent : quint8 { mse_MapExtent = 0, mse_VisibleExtent = 1 };
enum TMapSearchMode : quint8 { msm_SelectAllMatches = 0, msm_SelectSuccessively = 1, msm_HideNotMatching = 2 };

class TGClass_EGIS_MapSearchRequiredLayer : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_MapSearchRequiredLayer, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name), (Byte, 2, LayerType), (Child, 3, FieldList, TGClass_StringList))
 protected:
  TGClass_EGIS_MapSearchRequiredLayer() = default;
};

class TGClass_EGIS_MapSearchRequiredLayers : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_MapSearchRequiredLayers, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_EGIS_MapSearchRequiredLayer))
 public:
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_EGIS_MapSearchRequiredLayers() = default;
};

class TGClass_EGIS_MapSearchQuery : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_MapSearchQuery, TG_Quarlo)
  QUARLO_PROPERTIES((GetOnly(Enum), 1, SearchExtentType, TMapSearchExtent, mse_MapExtent),
                    (GetOnly(Enum), 2, SearchMode, TMapSearchMode, msm_SelectAllMatches),
                    (GetOnly(String), 3, SearchCondition),
                    (Child, 4, RequiredLayers, TGClass_EGIS_MapSearchRequiredLayers), (Bool, 5, MoveToResults))
 public:
  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 90; }

  // One search step of the current mode; with DoQueryChecks the required layers first. The
  // map reports the changed selection afterwards.
  void DoSearch(bool DoQueryChecks);
  bool MoveToResultPossible() const;
  void AddRequiredLayer(const QString& ALayerName, const QStringList& AFieldList);
  void AddRequiredLayer(const QString& ALayerName, const QString& AFieldName);
  void ClearSearchLayerList();
  // 8131 for a name the map does not hold.
  void AddSearchLayerByName(const QString& ALayerName);
  TGClass_EGIS_LayerElementar* GetLayerByFieldName(const QString& AFieldName) const;
  // Each setter starts a successive search anew, also with the value the property had.
  void SetSearchExtentType(TMapSearchExtent Value);
  void SetSearchMode(TMapSearchMode Value);
  void SetSearchCondition(const QString& Value);

  // The map that owns the search and sets itself here; nullptr for a search of its own.
  TGClass_EGIS_Map* ParentMap = nullptr;
  QString ResultText;
  qint32 ResultCount = 0;
  TGIS_Extent ResultExtent{-1, -1, -1, -1};
  qint32 PercentageDone = -1;
  std::function<void()> OnStatusChanged;
  std::function<void(const TGISShape&)> OnFlash;
  TGISViewer* GIS() const;
  // The parent map's answer (a vector layer with a scope condition); false without a map.
  bool HasActiveFilters() const;

 protected:
  TGClass_EGIS_MapSearchQuery() = default;

 private:
  QList<TGClass_EGIS_LayerElementar*> VectorLayers() const;
  TGIS_Extent SearchExtent() const;
  void CheckRequiredLayers();
  void ClearSelection();
  void SelectAllMatches();
  void SelectSuccessively();
  void HideNotMatching();
  void Report(qint64 AUid, qint64 AHighest);

  bool FFirstSearch = true;
  // What the match list was collected for: a property changed by other means since (the
  // property frame writes the values themselves) starts over as well.
  struct TCollectedFor {
    quint8 ExtentType = 0, Mode = 0;
    QString Condition;
    bool operator==(const TCollectedFor&) const = default;
  } FCollectedFor;
  QList<QPair<TGClass_EGIS_LayerElementar*, qint64>> FResultShapes;
  qsizetype FCursor = 0;
};
