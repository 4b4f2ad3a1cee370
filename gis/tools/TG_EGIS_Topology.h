#pragma once
// Topology processes of a map: named lists of operations (union, intersection, difference,
// symmetric difference, convex hull, buffer, comparison) whose inputs come from sources: the
// shapes of a vector layer of the map (selected, matching a condition or all, merged into one
// or not) or the results of another operation of the same process. A layer source collects
// its shapes in a thread of its own that works on a copy of the layer and hands its results
// to the user-interface thread.
#include <QList>
#include <QObject>
#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "gis/kit/GISGeo.h"
#include "gis/kit/GISKit.h"
#include "objectmodel/Quarlo.Declare.h"

class TGClass_EGIS_Map;
class TGClass_EGIS_TopoOperation;

inline constexpr quint16 QX_TopoNoResults = 8263;
inline constexpr quint16 QX_TopoMultipleResults = 8264;
inline constexpr quint16 QX_TopoSearching = 8227;
// "The operation [%s] refers to the operation %s, which the process does not hold."
inline constexpr quint16 QX_TopoLinkMissing = 19573;
// "The operations of the process refer to each other in a circle: %s"
inline constexpr quint16 QX_TopoLinkCycle = 19574;

enum TTSQSourceType : quint8 { st_Layer = 0, st_ResultLink = 1 };
enum TTSQLayerSourceType : quint8 { lst_activeSelection = 0, lst_Condition = 1, lst_allObjects = 2 };
enum TMergeMode : quint8 { mm_None = 0, mm_Union = 1 };
enum TTopoOpType : quint8 {
  tot_Union = 0,
  tot_Intersect = 1,
  tot_Difference = 2,
  tot_SymDifference = 3,
  tot_ConvexHull = 4,
  tot_Buffer = 5,
  tot_Compare = 6
};
enum TLayerCompareType : quint8 { lct_Match = 0, lct_NoMatch = 1, lct_MatchAOnly = 2, lct_MatchBOnly = 3 };
enum TPreviewType : quint8 { pt_Symbol = 0, pt_RealData = 1 };

struct TThreadResultObj {
  QList<qint64> ResultUIDs;
  bool HasGeneratedResult = false;
  qsizetype ResultCounter() const { return ResultUIDs.size(); }
};

// The search of one layer source over a copy of the layer's shapes.
class TEGISObjectSearch {
 public:
  using TFinished = std::function<void(TThreadResultObj, std::optional<TGISShape>)>;
  TEGISObjectSearch(QList<TGISShape> AShapes, TTSQLayerSourceType ASourceType, bool AUseMergeMode,
                    const QString& ACondition, const TGISLayerVector& AFields);
  ~TEGISObjectSearch();
  // Runs the body in its own thread; AFinished gets the results there (nothing when stopped).
  void Start(TFinished AFinished);
  void Stop() { FStop = true; }
  void Wait();
  // The body: the identifiers of the shapes asked for, and with merging more than one
  // merged into one shape.
  void Execute(const TFinished& AFinished);

 private:
  QList<TGISShape> FShapes;
  TTSQLayerSourceType FSourceType;
  bool FMerge;
  QString FCondition;
  TGISLayerVector FFields;
  std::atomic<bool> FStop{false};
  std::thread FThread;
};

class TGClass_EGIS_TSQLinkSource : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_TSQLinkSource, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, LinkName))
 public:
  QString GetUserClassName() override { return LinkName(); }
  qint32 GetImageIndex() override { return 112; }
  // The names of the process's other operations.
  void GetPossibleLinkSources(QStringList& AList);

 protected:
  TGClass_EGIS_TSQLinkSource() = default;
};

class TGClass_EGIS_TSQLayerSource : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_TSQLayerSource, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, LayerName), (Enum, 2, SourceType, TTSQLayerSourceType, lst_Condition),
                    (String, 3, Condition), (Enum, 4, MergeMode, TMergeMode, mm_Union))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 210; }
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

  void GetMapLayerNames(QStringList& AList);
  TGISLayerVector* GetSourceLayer();
  // Starts a search (a running one is told to stop); with AWaitForFinish it returns when the
  // results are there, else they arrive later in the user-interface thread.
  void StartGetSourceObjects(bool AWaitForFinish);
  // Searches once per object; false when it already has.
  bool ExecuteIfNeeded();
  const TGISShape* GetResultObject(qsizetype AIndex);
  qsizetype GetResultCount() const { return FResults.ResultCounter(); }
  bool GetHasMergedResult() const { return FResults.HasGeneratedResult; }
  bool Executed() const { return FExecuted; }
  bool IsSearching() const { return FIsSearching; }
  bool AllowMerge = true;
  std::function<void()> OnSearchResultAvailable;
  // How many searches ran to their end (for the callers' progress display).
  qint32 SearchCount() const { return FSearchCount; }

 protected:
  TGClass_EGIS_TSQLayerSource() = default;

 private:
  void TakeResults(quint64 AGeneration, TThreadResultObj AResults, std::optional<TGISShape> AMerged);
  bool FExecuted = false;
  bool FIsSearching = false;
  bool FWaiting = false;
  qint32 FSearchCount = 0;
  TGISLayerVector* FSourceLayer = nullptr;
  TGISLayerVector FTempResultLayer;
  TThreadResultObj FResults;
  std::unique_ptr<TEGISObjectSearch> FSearch;
  std::unique_ptr<QObject> FReceiver;  // lives in the user-interface thread
  quint64 FGeneration = 0;
};

class TGClass_EGIS_TSQSource : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_TSQSource, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, SourceType, TTSQSourceType, st_Layer),
                    (Child, 2, EGIS_TSQLayerSource, TGClass_EGIS_TSQLayerSource),
                    (Child, 3, EGIS_TSQLinkSource, TGClass_EGIS_TSQLinkSource))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 25; }
  // Its layer source, or its link source for a result link.
  void TreeViewUI_CreateChildNodes() override;
  static void GetSourceTypeNames(QStringList& AList);
  static TTSQSourceType GetSourceTypeByName(const QString& AName);
  static QString GetSourceTypeNameByType(TTSQSourceType ASourceType);

 protected:
  TGClass_EGIS_TSQSource() = default;
};

class TGClass_EGIS_TSQSources : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_TSQSources, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_EGIS_TSQSource))
 public:
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  TGClass_EGIS_TSQSource* Source(int AIndex) const;

 protected:
  TGClass_EGIS_TSQSources() = default;
};

class TGClass_EGIS_BufferOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_BufferOptions, TG_Quarlo)
  QUARLO_PROPERTIES((Real, 1, Distance, 10.0))
 protected:
  TGClass_EGIS_BufferOptions() = default;
};

class TGClass_EGIS_CompareOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_CompareOptions, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, CompareType, TLayerCompareType, lct_Match), (Bool, 2, UseToleranceDistance, true),
                    (Real, 3, ToleranceDistance, 1.0))
 protected:
  TGClass_EGIS_CompareOptions() = default;
};

class TGClass_EGIS_TopoOperationParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_TopoOperationParams, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, BufferOptions, TGClass_EGIS_BufferOptions),
                    (Child, 2, CompareOptions, TGClass_EGIS_CompareOptions))
 protected:
  TGClass_EGIS_TopoOperationParams() = default;
};

class TGClass_EGIS_TopoOperation : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_TopoOperation, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, DisplayName), (Enum, 2, OperationType, TTopoOpType, tot_Intersect),
                    (Child, 3, EGIS_TSQSources, TGClass_EGIS_TSQSources),
                    (Child, 4, EGIS_TopoOperationParams, TGClass_EGIS_TopoOperationParams))
 public:
  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 108; }
  void AfterAddCollectionItem() override;
  // Source A; source B too when the operation combines two sources.
  void TreeViewUI_CreateChildNodes() override;

  // Runs the operation; its results replace the former ones. 8263, 8264, 19573, 19574.
  void Execute();
  const TGISShape* GetResult(qsizetype AIndex) const;
  qsizetype GetResultCount() const { return FResultLayer.Shapes.size(); }
  const TGISLayerVector& ResultLayer() const { return FResultLayer; }
  std::optional<TGISShape> CalculatePreview(const TGISShape* A, const TGISShape* B, const TGISShape* C);

  static void GetOperationNames(QStringList& AList);
  static TTopoOpType OpTypeByName(const QString& AOpName);
  static QString OpNameByType(TTopoOpType AOpType);
  static TGISCombine TranslateToTatukCombineType(TTopoOpType AOpType);

  TGClass_EGIS_Map* GetTargetMap();
  bool RealDataPreview();
  void SetRealDataPreview(bool Value);
  std::function<void(qint32)> OnProgress;
  TGClass_EGIS_TSQSource* SourceA() const { return EGIS_TSQSources()->Source(0); }
  TGClass_EGIS_TSQSource* SourceB() const { return EGIS_TSQSources()->Source(1); }

 protected:
  TGClass_EGIS_TopoOperation() = default;

 private:
  void ResetResults();
  void AddResult(const TGISShape& AShape, const QString& ALayerName);
  // Shape A: the first result of a layer source or of the linked operation.
  const TGISShape* FirstOfSource(TGClass_EGIS_TSQSource* ASource, TGISShape& AStorage);
  TGClass_EGIS_TopoOperation* Linked(TGClass_EGIS_TSQSource* ASource);
  void CheckLayerSource(TGClass_EGIS_TSQLayerSource* ASource);
  void CheckCount(qsizetype ACount, bool AMerged);
  void Progress(qint64 ADone, qint64 ATotal);

  TGISLayerVector FResultLayer;
  TGClass_EGIS_Map* FTargetMap = nullptr;
  bool FExecuting = false;
  qint32 FLastProgress = -1;
};

class TGClass_EGIS_TopoOperations : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_TopoOperations, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_EGIS_TopoOperation))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 402; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  TGClass_EGIS_TopoOperation* AddOperation(TTopoOpType AType, const QString& ADisplayName);

 protected:
  TGClass_EGIS_TopoOperations() = default;
};

class TGClass_EGIS_TopoProcess : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_TopoProcess, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, DisplayName), (Child, 2, EGIS_TopoOperations, TGClass_EGIS_TopoOperations, 1))
 public:
  QString GetUserClassName() override;
  void SetUserClassName(const QString& AName) override { SetDisplayName(AName); }
  qint32 GetImageIndex() override { return 341; }

 protected:
  TGClass_EGIS_TopoProcess() = default;
};

class TGClass_EGIS_TopoProcesses : public TG_Quarlo {
  QUARLO_CLASS(TGClass_EGIS_TopoProcesses, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_EGIS_TopoProcess))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 45; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  void ConnectMap(TGClass_EGIS_Map* AMap) { FMap = AMap; }
  TGClass_EGIS_Map* Map() const { return FMap; }
  TPreviewType PreviewType = pt_Symbol;

 protected:
  TGClass_EGIS_TopoProcesses() = default;

 private:
  TGClass_EGIS_Map* FMap = nullptr;
};
