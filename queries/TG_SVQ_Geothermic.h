#pragma once
// Geothermal evaluation of a layer query: the geothermal settings (three formulas chosen by
// the position to the groundwater, input parameters, a value legend), the range legends
// that map a value to a fill sign, the presentation options with their depth intervals,
// and the parameters of the geothermal site evaluation around a search point.

#include <QString>
#include <QStringList>
#include <functional>

#include "ground/description/TG_InputProperties.h"
#include "graphics/primitives/TG_Sign.h"
#include "objectmodel/Quarlo.Collections.h"
#include "objectmodel/TG_ValueLists.h"
#include "queries/TG_SVQ_Clausel.h"

class TGClass_ObjectTypeDefinitions;

enum TSVQ_CalcBasis : quint8 { qlc_layer, qlc_paket, qlc_geothermic, qlc_MultiClassification };
enum TRangeLegendItemComp : quint8 { trltc_no, trltc_notEqual, trltc_Equal };
enum TLayerQueryGeothermicDisplay : quint8 { lqgtd_Layers, lqgtd_Intervalls, lqgtd_SingleLog };
enum TLayerQueryGeothermicText : quint8 { lqgtv_specific, lqgtv_sum };

class TGClass_RangeLegendItem : public TG_Quarlo {
  QUARLO_CLASS(TGClass_RangeLegendItem, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, MinState, TRangeLegendItemComp, trltc_Equal),
                    (Real, 2, MinValue),
                    (Enum, 3, MaxState, TRangeLegendItemComp, trltc_notEqual),
                    (Real, 4, MaxValue),
                    (Child, 5, Sign, TGClass_GraphicSign))
 public:
  // Whether Value lies in the range (tolerant comparison; NaN lies below every bound).
  bool HoldsValue(double Value) const;
  void InitHelp() override { SetHelpClassID(6717); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 86; }
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

 protected:
  TGClass_RangeLegendItem() = default;
};

class TGClass_RangeLegendItems : public TG_Quarlo {
  QUARLO_CLASS(TGClass_RangeLegendItems, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_RangeLegendItem, 9))
 public:
  TGClass_RangeLegendItem* FindLegendItem(double Value) const;
  TGClass_GraphicSign* FindLegendSign(double Value) const;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 186; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_RangeLegendItems() = default;
};

class TGClass_SVQ_Geothermic : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SVQ_Geothermic, TG_Quarlo)
  QUARLO_PROPERTIES((Word16, 1, GeothermicID),
                    (String, 2, GeothermicName),
                    (Enum, 3, GeothermicBasis, TSVQ_CalcBasis, qlc_layer),
                    (Word16, 4, BasisID),
                    (String, 5, ExpressionWithoutWater),
                    (String, 6, ExpressionWithWater),
                    (Child, 7, InputProperties, TGClass_InputProperties, 1),
                    (Child, 8, Legend, TGClass_RangeLegendItems, 2),
                    (String, 9, ExpressionUnknownWater))
 public:
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 311; }
  void AfterAddCollectionItem() override;
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;

 protected:
  TGClass_SVQ_Geothermic() = default;
};

class TGClass_SVQ_Geothermics : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SVQ_Geothermics, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_SVQ_Geothermic, 9))
 public:
  // "name [id]" per item.
  void GetOperationList(TStrings& List) const;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 311; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_SVQ_Geothermics() = default;
};

// One depth interval over which layer values are summed.
class TGeothermicIntervall {
 public:
  TGeothermicIntervall(double AHG, double ALG) : HG(AHG), LG(ALG), MinDepth(ALG), MaxDepth(AHG) {}
  double HG;
  double LG;
  double SummeEntzug = 0;
  double SummeMaecht = 0;
  bool HasErrors = false;
  double MinDepth;
  double MaxDepth;
  qint32 ObjectCount = 0;
  qint32 MaxDistance = 0;

  // The covered range reaches both ends.
  bool Complete() const;
  // Counts the part from A to B (A < B) with value V.
  void AddPart(double A, double B, double V);
};

class TGClass_LogLayerQueryGeothermic : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LogLayerQueryGeothermic, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, GeothermicDisplay, TLayerQueryGeothermicDisplay, lqgtd_Layers),
                    (String, 2, Intervalls, QStringLiteral("40,50,60,70,80,90,100,130")),
                    (Real, 3, EndDepth, 130.0),
                    (Enum, 4, GeothermicText, TLayerQueryGeothermicText, lqgtv_specific),
                    (Bool, 5, IgnoreUnknownLayers))
 public:
  const TQuarloObjectCollectionBase<TGeothermicIntervall>& CalcIntervalls() const { return FCalcIntervalls; }
  bool PrepareIntervalls();
  bool IsHelpFullObject(double AbdBereichVon, double AbdBereichBis) const;

  void InitRuntime() override;
  void FreeRuntime() override;
  void InitHelp() override { SetHelpClassID(6738); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 311; }

 protected:
  TGClass_LogLayerQueryGeothermic() = default;

 private:
  TQuarloObjectCollectionBase<TGeothermicIntervall> FCalcIntervalls;
};

// Where the parameters of a site evaluation may point. The parameter list of a graphic can
// be filled from a portal request, so its table, field and file names are checked against
// the object type and the configured data folders, and its SQL condition is taken only
// from stored configuration.
struct TVIRAParameterRules {
  // The list may hold values of a request: no absolute file names and no search condition.
  bool FromRequest = true;
  // The search condition of the stored configuration (used when FromRequest).
  QString StoredSearchCondition;
  // The data folders relative file parameters are looked for in (a request's must lie there).
  QStringList DataFolders;
  // Whether object type AObjectType has table ATable (empty: its layer table) with field
  // AField (empty: the table alone). Without it no table or field is admitted.
  std::function<bool(const QString& AObjectType, const QString& ATable, const QString& AField)> HasTableField;
};

// The lookup of TVIRAParameterRules over object type definitions (not owned; they must
// outlive the rules).
std::function<bool(const QString&, const QString&, const QString&)> VIRATableFieldLookUp(
    const TGClass_ObjectTypeDefinitions* ADefinitions);

// Converts a point between two EPSG coordinate systems; false when it cannot. Installed by
// the map layer; without one the point stays as given.
using TVIRACoordinateConverter = std::function<bool(qint32 ASource, qint32 ADest, double& X, double& Y)>;
void SetVIRACoordinateConverter(TVIRACoordinateConverter AConverter);

class TGClass_VIRAGeothermic : public TG_Quarlo {
  QUARLO_CLASS(TGClass_VIRAGeothermic, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, SearchTable),
                    (String, 2, SearchXField),
                    (String, 3, SearchYField),
                    (Real, 4, SearchX),
                    (Real, 5, SearchY),
                    (String, 6, SearchCondition),
                    (Child, 7, CalculationDistances, TGClass_IDList),
                    (String, 8, DepthIntervals),
                    (String, 9, LegendFile),
                    (Int32, 10, WLFLegendID),
                    (Int32, 11, DISLegendID),
                    (Bool, 12, CreateSitePlan),
                    (String, 13, GeolPosShape),
                    (String, 14, GeolPosField),
                    (String, 15, DGMFile),
                    (Int32, 16, SourceEPSG),
                    (Int32, 17, DestEPSG),
                    (String, 18, ObjectTypeDescriptor, QStringLiteral("ABDBSEP3")),
                    (String, 19, DepthField, QStringLiteral("DEPTHTO")))
 public:
  // Fills the properties from name=value lines. A table or field the object type does not
  // have raises 19721, a file outside the data folders 19722, a distance that is no integer
  // the conversion error; nothing is kept of a refused list.
  void InitParameters(const TStringList& Parameters, const TVIRAParameterRules& Rules = {});
  qint32 MaxDistance() const;

 protected:
  TGClass_VIRAGeothermic() = default;
};
