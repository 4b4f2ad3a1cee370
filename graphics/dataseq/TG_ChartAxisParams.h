#pragma once
// The small parameter classes the chart configurations are built from: a chart axis (chart
// parameter and scale), the Schoeller configuration with its parameter list, the single-chart
// parameters of bars and pie slices with their percentages, angles and coordinates, the rows
// of a Stiff chart, the point labels of a series and its connection line.
//
// Bar and pie coordinates of a record without a positive value are not computed (nothing is
// drawn for it): RecalcCoordinatesBar and RecalcCoordinatesPie answer false and leave the
// coordinates at 0.

#include <QString>
#include <QStringList>

#include "graphics/dataseq/TG_DataSeqAxes.h"
#include "graphics/dataseq/TG_DataSeqParams.h"
#include "graphics/dataseq/TG_ValueAxisParams.h"
#include "graphics/primitives/TG_PolyCurve.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValueLists.h"

class TGClass_Record;
class TGClass_FieldDefs;
class TGClass_Table;
class IQuarloRecord;

class TGClass_QXChartAxis : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXChartAxis, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Child, 1, ChartParameter, TGClass_QXChartParameter),
                        (Child, 2, AxisParams, TGClass_ValueAxisParams, 1))
 public:
  void InitProperties() override;
  // Y: not the owner's child 1 and not in a Stiff chart, or in a Durov XY-bottom configuration.
  bool IsYAxis() const;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return IsYAxis() ? 7 : 124; }
  quint16 GetClassChangeMsg() override { return 203; }
  void TreeViewUI_CreateChildNodes() override;
  // Below a Durov XY configuration the axis's own class; else TGFrame_XYChartXAxis for the X
  // axis of an XY chart, TGFrame_StiffChartXAxis in a Stiff chart.
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;

 protected:
  TGClass_QXChartAxis() = default;
};

// Keys of the property frames of the X axis of an XY chart and of the axis of a Stiff
// chart; never stored.
class TGFrame_XYChartXAxis : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_XYChartXAxis, TG_Quarlo)
 protected:
  TGFrame_XYChartXAxis() = default;
};

class TGFrame_StiffChartXAxis : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_StiffChartXAxis, TG_Quarlo)
 protected:
  TGFrame_StiffChartXAxis() = default;
};

// Offered by the Schoeller configuration to its parameters.
class IQuarloQXChartSchoeller {
 public:
  static constexpr const char* IID = "{B3C0F2A4-51D7-4C8E-9E64-6E0D1A7B2C95}";
  virtual ~IQuarloQXChartSchoeller() = default;
  virtual void SetXAxis() = 0;
};

class TGClass_SchoellerChartParam : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SchoellerChartParam, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Formula),
                    (Plain(String), 2, Title),
                    (Child, 3, Title_LocalizeStrings, TGClass_LocalizeStrings, 1))
 public:
  void InitRuntime() override;
  void InitHelp() override;
  void AfterInitClass() override;
  void AfterAddCollectionItem() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 110; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  QString Title() const;
  void SetTitle(const QString& Value);

  double RuntimeValue = 0;

 protected:
  TGClass_SchoellerChartParam() = default;
};

class TGClass_SchoellerChartParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SchoellerChartParams, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_SchoellerChartParam))
 public:
  QList<TGClass_SchoellerChartParam*> Params() const;
  TGClass_SchoellerChartParam* AddParam(const QString& ATitle);
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 132; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  void AfterDeleteCollectionItem(qint32 ItemClassGUID) override;
  void GetUsedDatTypes(QStringList& AList) const;

 protected:
  TGClass_SchoellerChartParams() = default;
};

class TGClass_QXChartSchoeller : public TG_Quarlo, public IQuarloQXChartSchoeller {
  QUARLO_CLASS(TGClass_QXChartSchoeller, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Child, 1, SchoellerChartParams, TGClass_SchoellerChartParams, 3),
                        (Child, 2, ValueAxisParamsX, TGClass_ValueAxisParams),
                        (Child, 3, ValueAxisParamsY, TGClass_ValueAxisParams, 4),
                        (Bool, 4, StartOnAxis, true),
                        (Bool, 5, EndOnAxis, true),
                        (Plain(String), 6, XAxisLabel),
                        (Plain(String), 7, YAxisLabel),
                        (Child, 8, XAxisLabel_LocalizeStrings, TGClass_LocalizeStrings, 1),
                        (Child, 9, YAxisLabel_LocalizeStrings, TGClass_LocalizeStrings, 2))
 public:
  void InitProperties() override;
  void InitRuntime() override;
  void InitHelp() override;
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 355; }
  QString XAxisLabel() const;
  void SetXAxisLabel(const QString& Value);
  QString YAxisLabel() const;
  void SetYAxisLabel(const QString& Value);
  void SetXAxis() override;
  void PrepareCategoriesLabels();

  bool FWasInitialized = false;
  QString Protokoll;

 protected:
  TGClass_QXChartSchoeller() = default;
};

class TGClass_SingleChartParam : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SingleChartParam, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((String, 1, Formula),
                        (Plain(String), 2, Title),
                        (Child, 3, SignOutLine, TGClass_SignOutLine),
                        (Bool, 4, LegendShowValue),
                        (Byte, 5, LegendValueDigits, 2),
                        (Bool, 6, LegendShowPercentValue),
                        (Child, 7, Title_LocalizeStrings, TGClass_LocalizeStrings))
 public:
  void InitProperties() override;
  void InitRuntime() override;
  void InitHelp() override;
  void AfterInitClass() override;
  // The fill colour by position: red, lime, yellow, blue, fuchsia, aqua, silver, gray, teal,
  // purple, navy, olive, green, maroon, then again.
  void AfterAddCollectionItem() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 110; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void TreeViewUI_CreateChildNodes() override;
  QString Title() const;
  void SetTitle(const QString& Value);

  double m_Value = 0;
  double m_PercentValue = 0;
  double m_Angle = 0;
  qint32 m_xp1 = 0, m_yp1 = 0, m_xp2 = 0, m_yp2 = 0;

 protected:
  TGClass_SingleChartParam() = default;
};

class TGClass_SingleChartParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SingleChartParams, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_SingleChartParam))
 public:
  QList<TGClass_SingleChartParam*> Params() const;
  TGClass_SingleChartParam* AddParam(const QString& AFormula);
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 132; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

  void CalcPercentAndAngles();
  void SetValuesFromRecord(TGClass_Record* ads, const TGClass_FieldDefs* AFieldDefs);
  bool PrepareStatisticTable(TGClass_Table* InTable, TGClass_Table* OutTable);
  void AttachResultsToRecord(TGClass_Record* ARecord) const;
  // False (nothing to draw) when no angle in the record is positive.
  bool RecalcCoordinatesPie(const IQuarloRecord* ARecord, qint32 midx, qint32 midy, qint32 r);
  bool RecalcCoordinatesBar(const IQuarloRecord* ARecord, qint32 x, qint32 y, qint32 dx2, qint32 dy);
  void GetUsedDatTypes(QStringList& AList) const;
  QString GetStiffNames() const;

 protected:
  TGClass_SingleChartParams() = default;
};

class TGClass_ChartParamsList : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ChartParamsList, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, SingleChartParams, TGClass_SingleChartParams))
 public:
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 506; }
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_ChartParamsList() = default;
};

class TGClass_ChartParamsLists : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ChartParamsLists, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_ChartParamsList))
 public:
  QList<TGClass_ChartParamsList*> Rows() const;
  TGClass_ChartParamsList* AddRow();
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 206; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;
  void GetUsedDatTypes(QStringList& AList) const;

 protected:
  TGClass_ChartParamsLists() = default;
};

class TGClass_QXChartPointLabel : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXChartPointLabel, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Bool, 1, DrawLabel),
                        (Plain(String), 2, TextMacro),
                        (Child, 3, Font, TGClass_Font, 2),
                        (Child, 4, TickLine, TGClass_TickLine, 3),
                        (Child, 5, TextMacro_LocalizeStrings, TGClass_LocalizeStrings, 1))
 public:
  void InitProperties() override;
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 117; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  QString TextMacro() const;
  void SetTextMacro(const QString& Value);
  void GetUsedDatTypes(QStringList& List) const;

 protected:
  TGClass_QXChartPointLabel() = default;
};

enum TQXChartLineConnectionType : quint8 { qxc_lct_direct = 0 };

class TGClass_QXChartLineConnection : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXChartLineConnection, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, DrawConnection),
                    (String, 2, SortField),
                    (Enum, 3, LineConnectionType, TQXChartLineConnectionType, qxc_lct_direct),
                    (Child, 4, Line, TGClass_Line, 1),
                    (Child, 5, PolyCurve, TGClass_PolyCurve, 2),
                    (Bool, 6, ShowInLegend))
 public:
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 125; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  // The element's name for the sort field when an owner offers it; else the field itself.
  QString GetUISortFieldName() const;

 protected:
  TGClass_QXChartLineConnection() = default;
};
