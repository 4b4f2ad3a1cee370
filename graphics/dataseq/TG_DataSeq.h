#pragma once
// The data-sequence configuration: its series with their options, the value and depth axes and
// the layout; and the run-time pictures each serie builds from the values loaded per location
// (depth intervals with values), with the cutting of long gaps, the stacking of series, the
// elevations and the value ranges.

#include <QString>
#include <QStringList>
#include <functional>

#include "graphics/dataseq/TG_DataSeqAxes.h"
#include "graphics/dataseq/TG_DataSeqParams.h"
#include "graphics/dataseq/TG_ValueAxisParams.h"
#include "graphics/reportmodel/TG_LegendMacros.h"
#include "objectmodel/Quarlo.Collections.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValueLists.h"
#include "objecttypes/SV_GraphicPics.h"

class TGClass_Table;
class TGClass_QuarloObject;
class TWO_System;

enum TDataSeqSerieType : quint8 { dsst_normal = 0, dsst_statistic = 1 };

class TGClass_DataSeqSeriesOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DataSeqSeriesOptions, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, ArangeHorizontal),
                    (Bool, 2, DrawEmptySeries, true),
                    (Bool, 3, DrawStapel),
                    (Bool, 4, Stapel100),
                    (Bool, 5, AutoHorizontalWide, true),
                    (Int16, 6, UserHorizontalWide, 400),
                    (Bool, 7, AutoHorizontalDistance, true),
                    (Int16, 8, UserHorizontalDistance, 100),
                    (Bool, 9, ParameterAxisEachSerie))
 protected:
  TGClass_DataSeqSeriesOptions() = default;
};

class TGClass_DataSeqSeriesExtOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DataSeqSeriesExtOptions, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, CutCurve),
                    (Real, 2, CutCurveDistance, 1.0),
                    (Bool, 3, OriginalDrawOrder))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 27; }
  quint16 GetClassChangeMsg() override { return 203; }
  void InitHelp() override;
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

 protected:
  TGClass_DataSeqSeriesExtOptions() = default;
};

// The loaded values and the pictures of one serie at one location.
class TDataSequenceObjectData {
 public:
  TDataSequenceObjectData();
  ~TDataSequenceObjectData();
  TDataSequenceObjectData(const TDataSequenceObjectData&) = delete;
  TDataSequenceObjectData& operator=(const TDataSequenceObjectData&) = delete;

  QString INVID;
  // field 0 depth (bottom of the interval ending here), 1 value text, 2 optional text, 3 angle
  TQuarloPtr<TGClass_Table> LoadedData;
  // field 0 depth, 1 second value
  TQuarloPtr<TGClass_Table> LinkedData;
  SV_GraphicPics::TSVO_DataSeqPics SONPics;
  double MinValue = 0;
  double MaxValue = 0;
  double Elevation = 0;

  // The change mark of SONPics: a number that no other state of any object's pictures had,
  // taken anew when the pictures are made, cut, shifted or stacked here, and by
  // PicturesChanged, which code that changes them in place in another way calls. Whatever keeps
  // values read from the pictures between drawings keeps the mark with them and reads again
  // when it differs.
  quint64 PicturesMark() const { return FPicturesMark; }
  void PicturesChanged();

  SV_GraphicPics::TSVO_DataSeqPic* GetLastPic() const;
  // A copy of the first loaded record at MaxDepth appended (the value holds to the end).
  void SetGeneralDataMaxDepth(double MaxDepth);
  // The last picture above PageStart into PageRangeInfo.
  void GetBeforePageRangeInfo(double PageStart, SV_GraphicPics::TSVO_DataSeqRangeInfo& PageRangeInfo) const;
  bool GetSonYWert(qint32 Index, double& Y, double& Wert, double& SecWert, bool& WertOK, bool& SecWertOK,
                   bool& YCalculated, QString& AnTxt, quint32& PicColor) const;
  bool GetSonAngle(qint32 Index, double& AAngle) const;

 private:
  quint64 FPicturesMark = 0;
};

// The run-time data of one serie: one entry per location, the first is the master.
class TDataSequenceSeriesData {
 public:
  TQuarloObjectCollectionBase<TDataSequenceObjectData> ObjectData;
  SV_GraphicPics::TSVO_DataSeqPics StapelPics;
  double MinValue = 0;
  double MaxValue = 0;

  TDataSequenceObjectData* AddObjectData(const QString& AINVID, double ObjectElevation);
  void ClearPictures();
  bool GetMinMaxData(double& MinData, double& MaxData);
  TDataSequenceObjectData* GetMasterObjectData() const;
  SV_GraphicPics::TSVO_DataSeqPics* GetMasterSONPics() const;
  void StapelToSONPics();
  TGClass_Table* GetParamValueTab(qint32 Index) const;
};

class TGClass_DataSeqSerie : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DataSeqSerie, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, ParamDef, TGClass_DataSeqParam),
                    (Child, 2, Graphic, TGClass_DataSeqGraphic),
                    (Child, 3, ParamAxisSerie, TGClass_ValueAxisParams),
                    (Plain(String), 4, UserCaption),
                    (Child, 5, LegendMacros, TGClass_LegendMacros),
                    (Child, 9, UserCaption_LocalizeStrings, TGClass_LocalizeStrings))
 public:
  static constexpr int kDataSeqClassID = 134;
  static constexpr int kMObjectFrameClassID = 321;

  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitClass() override;
  void InitHelp() override;
  // The parameter name, else "(Automatic)"; then " (caption)" when there is one.
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  bool CollectionCompareItemID(QString& ID) override;
  void TreeViewUI_CreateChildNodes() override;
  void AfterAddCollectionItem() override;

  TGClass_DataSeqParam* GetParamDef() const { return ParamDef(); }
  TGClass_DataSeqGraphic* GetGraphic() const { return Graphic(); }
  TGClass_ValueAxisParams* GetParamAxisSerie() const { return ParamAxisSerie(); }
  TGClass_LegendMacros* GetLegendMacros() const { return LegendMacros(); }
  QString UserCaption() const;
  void SetUserCaption(const QString& Value);
  // Not stored: every serie is a normal serie.
  TDataSeqSerieType SerieType() const { return dsst_normal; }
  void SetSerieType(TDataSeqSerieType) {}
  qint32 MFrameObjIndex() const;
  TDataSeqDrawType DrawType() const;

  // Parameter names.
  QString GetFinalParamName(const QString& AParamDefParamName, TGClass_QuarloObject* AQuarloObject) const;
  QString GetFinalFirstParamName(TGClass_QuarloObject* AQuarloObject) const;
  QString GetFinalSecondParamName(TGClass_QuarloObject* AQuarloObject) const;
  QString GetCaptionParamName(TGClass_QuarloObject* AQuarloObject) const;
  static QString GetLayerTabName(const QString& FinalParamName);
  // The display name and unit (in AUnitSystem) of the parameter's data-sequence type at the
  // object, stored into ParamDef's ParamNameDisplayName and ParamUnit. Nothing for a macro
  // name ("$..."), without object, or when the object's type has no data-sequence types.
  void PrepareParamDefUnit(const QString& AUnitSystem, TGClass_QuarloObject* AQuarloObject);

  // Colour legends.
  bool UseChartLegend() const;
  bool UseSeriesLegend() const;
  bool HasColorLegend() const { return UseChartLegend() || UseSeriesLegend(); }
  // The master pictures coloured from the object's colour data sequence. Window messages are
  // processed between pictures: while the pass runs, ClearPictures and a second pass are
  // refused (InCalculateSeriesLegend), and the pass stops when the cancel flag is set or
  // AOwnersAlive (when given) says the serie or its owners went away. False when refused.
  bool CalculateSeriesLegend(TGClass_QuarloObject* AQuarloObject, const std::function<bool()>& AOwnersAlive = {});
  bool InCalculateSeriesLegend() const { return FInLegend; }

  bool IsBasedOnGeneralData() const;
  bool ShowAllMFrameObjects() const;
  bool DrawSeparateParamAxis() const;
  bool ShouldUseOptionalMacro() const;
  // False (and nothing cleared) while the colour legend pass runs.
  bool ClearPictures();
  // A location's own data-sequence table appended to DestTable; depths rejected by the
  // location's depth selection leave a gap record.
  void AddValuesFromSndTable(TGClass_Table& DestTable, TGClass_QuarloObject* AQuarloObject,
                             const TGClass_Table& SourceTable, const TGClass_PreSelection* PreSelection) const;
  bool CalcSONPic(TDataSequenceObjectData& ObjectData, double Von, double Bis, bool Auto) const;
  void SchneideLeerStellen(SV_GraphicPics::TSVO_DataSeqPics* APictures, bool ACutAll, double ACutAllDistance) const;
  // The widths of as many eights as the longest text of the master pictures has, in the table
  // and the peak font; with KnownPics (pictures whose longest text KnownLength the caller
  // found already) those pictures are not read again.
  void GetMaxTxtLen(const TWO_System& World, qint32& Einzelwerte, qint32& Ausreisser,
                    const SV_GraphicPics::TSVO_DataSeqPics* KnownPics = nullptr, qsizetype KnownLength = 0) const;
  bool IsEmptySerie() const;

  TDataSequenceSeriesData* SeriesData() const { return FSeriesData.get(); }

 protected:
  TGClass_DataSeqSerie() = default;

 private:
  std::unique_ptr<TDataSequenceSeriesData> FSeriesData;
  bool FInLegend = false;
};

class TGClass_DataSeqSeries : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DataSeqSeries, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_DataSeqSerie))
 public:
  void InitRuntime() override;
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 58; }
  quint16 GetClassChangeMsg() override { return 203; }
  void InitHelp() override;
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  bool ListViewUI_AddFirst() override;

  QList<TGClass_DataSeqSerie*> Series() const;
  TGClass_DataSeqSerie* Serie(qint32 Index) const;
  qint32 SerieCount() const { return qint32(Count()); }
  TGClass_DataSeqSerie* AddSerie();

  void ParamAxisChange(TGClass_ValueAxisParams* MasterParams);
  TGClass_DataSeqSerie* GetMasterSerie(SV_GraphicPics::TSVO_DataSeqPics*& MasterPics) const;
  TGClass_DataSeqSerie* GetMasterSerie() const;
  void CalcMinMaxValues();
  double FirstSeriesElevation() const;
  void CalcElevations(double MaxElevation);
  void CalcStapel(bool Stapel100);
  void CalculateMinMaxDepth(double& MinDepth, double& MaxDepth) const;
  bool IsLinkedTo(const QString& ALinkToName) const;
  void ClearSeriesPictures();
  bool AllSeriesAsTabelle() const;
  bool HasGraphWithTab() const;
  // The greatest widths over the series (KnownPics and KnownLength as for one serie).
  void GetMaxTxtLen(const TWO_System& World, qint32& Einzelwerte, qint32& Ausreisser,
                    const SV_GraphicPics::TSVO_DataSeqPics* KnownPics = nullptr, qsizetype KnownLength = 0) const;
  bool HasQVSelectors(TStringList* List) const;
  bool HasChangedQVSelectors(const QString& SelectorName, const QString& SelectorParam);
  bool HasMeasurementSerie() const;
  bool HasAllMFrameSeries() const;

  // run-time
  double MinSonValue = 0;
  double MaxSonValue = 0;

 protected:
  TGClass_DataSeqSeries() = default;
};

class TGClass_DataSeqDrawSeries : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DataSeqDrawSeries, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Series, TGClass_DataSeqSeries, 1),
                    (Child, 2, SeriesOptions, TGClass_DataSeqSeriesOptions, 0),
                    (Child, 3, SeriesExtOptions, TGClass_DataSeqSeriesExtOptions, 2))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 8; }
  quint16 GetClassChangeMsg() override { return 203; }
  void InitHelp() override;
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

 protected:
  TGClass_DataSeqDrawSeries() = default;
};

class TGClass_DataSeq : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DataSeq, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 2, DrawSeries, TGClass_DataSeqDrawSeries),
                    (Child, 3, ParameterAchse, TGClass_ValueAxis),
                    (Child, 4, TiefenAchse, TGClass_DepthAxis),
                    (Child, 5, Layout, TGClass_DataSeqLayout))
 public:
  void AfterInitClass() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void TreeViewUI_CreateChildNodes() override;

  TGClass_DataSeqDrawSeries* GetDrawSeries() const { return DrawSeries(); }
  TGClass_ValueAxis* GetParameterAchse() const { return ParameterAchse(); }
  TGClass_DepthAxis* GetTiefenAchse() const { return TiefenAchse(); }
  TGClass_DataSeqLayout* GetLayout() const { return Layout(); }
  TGClass_DataSeqSeries* Serien() const { return DrawSeries() ? DrawSeries()->Series() : nullptr; }
  TGClass_DataSeqSeriesOptions* SeriesOptions() const { return DrawSeries() ? DrawSeries()->SeriesOptions() : nullptr; }
  TGClass_DataSeqSeriesExtOptions* SeriesExtOptions() const {
    return DrawSeries() ? DrawSeries()->SeriesExtOptions() : nullptr;
  }
  void LoadSgnSymTabs(const QString& ChangeQUARDEF);

 protected:
  TGClass_DataSeq() = default;
};

// The value text of a loaded record as a number: a leading "<" or ">" dropped, a comma or a
// point as decimal separator; false (value 0) for an empty or invalid text.
bool DataSeqValueOf(const QString& AText, double& AValue);
