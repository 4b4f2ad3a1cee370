#pragma once
// The configurations of the chart types, one persistent object per type (all kept side by
// side under the chart, so a change of type keeps the settings of every other type), and
// the chart template: how contour, divisions, labels and parameter names look.
//
// - Triangle: three corner parameters. XY: two chart axes and the fixed-grid switch.
// - Piper, Durov (1996) and Genese: their positions come from the diagram parameters.
// - Extended Durov (2020): two triangles of three free formulas each and an optional right
//   and bottom XY field; AddToResultRecord places one sample in one triangle.
// - Single charts (bars or pies, one chart a result record) and the grain-size chart, whose
//   axes are forced to a logarithmic 0.001 .. 100 mm and 0 .. 100 % on every load (so those
//   axis settings never survive a save and reload; the forced values do not mark a loaded
//   document changed, the load does not count as an edit).
// - Stiff, circle, boxplot and histogram configurations: TG_QXChartStatistics.h.

#include <QString>
#include <QStringList>

#include <functional>

#include "graphics/charts/TG_ChartUserElements.h"
#include "graphics/charts/TG_QXChartSeries.h"
#include "graphics/dataseq/TG_ChartAxisParams.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "measurements/TG_DiagParams.h"
#include "measurements/grainsize/TG_GrainConfig.h"
#include "objectmodel/Quarlo.Declare.h"

class TGClass_Record;
class TGClass_FieldDefs;
namespace SV_GraphicPics {
class TSVO_DataSeqPics;
}
class TGClass_Table;

// --- triangle and XY -----------------------------------------------------------------------

class TGClass_QXChartTriangle : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXChartTriangle, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, LeftEdge, TGClass_QXChartParameter, 1),
                    (Child, 2, UpperEdge, TGClass_QXChartParameter, 2),
                    (Child, 3, RightEdge, TGClass_QXChartParameter, 3))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 115; }
  quint16 GetClassChangeMsg() override { return 203; }
  // The three formulas, trimmed, are all given.
  bool EdgesDefined() const;
  void GetUsedDatTypes(QStringList& List) const;

 protected:
  TGClass_QXChartTriangle() = default;
};

class TGClass_QXChartXY : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXChartXY, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, XAxis, TGClass_QXChartAxis, 1),
                    (Child, 2, YAxis, TGClass_QXChartAxis, 2),
                    (Bool, 3, FixedGrid))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 123; }
  quint16 GetClassChangeMsg() override { return 203; }
  bool AxisDefined() const;
  void GetUsedDatTypes(QStringList& List) const;
  bool UseDataSequenceData() const;
  void GetDataSequenceNames(QStringList& List) const;
  bool UseDynamicMeasurementData() const;

 protected:
  TGClass_QXChartXY() = default;
};

// --- Piper, Durov, Genese --------------------------------------------------------------------

class TGClass_QXChartPiper : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXChartPiper, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Params, TGClass_DiagParams, 1), (Bool, 2, UseIonBalance, true))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 136; }
  quint16 GetClassChangeMsg() override { return 203; }

 protected:
  TGClass_QXChartPiper() = default;
};

class TGClass_QXChartDurov : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXChartDurov, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Params, TGClass_DiagParams, 1))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 137; }
  quint16 GetClassChangeMsg() override { return 203; }

 protected:
  TGClass_QXChartDurov() = default;
};

class TGClass_QXChartGenese : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXChartGenese, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Params, TGClass_DiagParams, 1))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 138; }
  quint16 GetClassChangeMsg() override { return 203; }

 protected:
  TGClass_QXChartGenese() = default;
};

// --- extended Durov ----------------------------------------------------------------------------

class TGClass_QXChartTriangleDurov : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXChartTriangleDurov, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, QXChartParameterTop, TGClass_QXChartParameter, 1),
                    (Child, 2, QXChartParameterBottom, TGClass_QXChartParameter, 2),
                    (Child, 3, QXChartParameterRight, TGClass_QXChartParameter, 3),
                    (Bool, 4, RevertAxis))
 public:
  // "Left triangle" as child 1 of its owner, else "Top triangle".
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 115; }
  // The sample's position in this triangle into the point record (top: fields 0, 3, 7 and
  // Y + 1 into 4; left: fields 1, 6, 10 and -X into 5). An empty text on success, else
  // message 6016 with the formula that failed (the record is then left as it was). A
  // sample whose three values do not sum to a positive finite number has no share: the
  // formula text of the right parameter is reported with message 6016 and nothing is
  // written.
  QString AddToResultRecord(const TGClass_Record* AInputRecord, TGClass_Record* AResultRecord,
                            const TGClass_FieldDefs* AFieldDefs, bool AIsTop) const;
  // The placement alone, for the values R, B and T: false without a positive finite sum.
  bool Place(double R, double B, double T, bool AIsTop, double& X, double& Y) const;

 protected:
  TGClass_QXChartTriangleDurov() = default;
};

class TGClass_QXChartDurovXYRight : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXChartDurovXYRight, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, QXChartAxis, TGClass_QXChartAxis, 1))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 123; }

 protected:
  TGClass_QXChartDurovXYRight() = default;
};

class TGClass_QXChartDurovXYBottom : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXChartDurovXYBottom, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, QXChartAxis, TGClass_QXChartAxis, 1))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 123; }

 protected:
  TGClass_QXChartDurovXYBottom() = default;
};

class TGClass_QXChartDurovExt : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXChartDurovExt, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, QXChartDurovXYRight, TGClass_QXChartDurovXYRight, 1),
                    (Child, 2, QXChartDurovXYBottom, TGClass_QXChartDurovXYBottom, 2),
                    (Bool, 3, UseExt))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 123; }
  // The right and the bottom XY field, only when UseExt is set.
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_QXChartDurovExt() = default;
};

class TGClass_QXChartDurovN : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXChartDurovN, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, QXChartTriangleDurovLeft, TGClass_QXChartTriangleDurov, 1),
                    (Child, 2, QXChartTriangleDurovTop, TGClass_QXChartTriangleDurov, 2),
                    (Child, 3, QXChartDurovExt, TGClass_QXChartDurovExt, 3))
 public:
  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 137; }
  void GetUsedDatTypes(QStringList& List) const;
  // The six triangle formulas are given (blanks count), and with UseExt both XY formulas.
  bool CheckParameters() const;
  bool UseExt() const { return QXChartDurovExt() && QXChartDurovExt()->UseExt(); }

  QString Protokoll;

 protected:
  TGClass_QXChartDurovN() = default;
};

// --- templates -----------------------------------------------------------------------------------

class TGClass_TextDrawOption : public TG_Quarlo {
  QUARLO_CLASS(TGClass_TextDrawOption, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, DoDraw, true), (Child, 2, Font, TGClass_Font))
 public:
  // "Axis labels" as child 1 of its owner, else "Parameter labels".
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 26; }
  quint16 GetClassChangeMsg() override { return 202; }
  bool ShowVertAlignFrame() const;
  bool ShowHorAlignOpaqueFrame() const;

 protected:
  TGClass_TextDrawOption() = default;
};

class TGClass_QXChartTemplate : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXChartTemplate, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Child, 1, Labels, TGClass_TextDrawOption, 1),
                        (Child, 2, Parameters, TGClass_TextDrawOption, 2),
                        (Child, 3, Contour, TGClass_Line, 3),
                        (Child, 4, MainDivisions, TGClass_Line, 4),
                        (Child, 5, HelpDivisions, TGClass_Line, 6),
                        (Bool, 6, BackGroundOpaque),
                        (Child, 7, MainOuterLine, TGClass_Line, 5),
                        (Child, 8, HelpOuterLine, TGClass_Line, 7))
 public:
  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 116; }
  quint16 GetClassChangeMsg() override { return 202; }
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_QXChartTemplate() = default;
};

class TGClass_QXChartTemplateSingleCharts : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXChartTemplateSingleCharts, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Contour, TGClass_Line, 1), (Bool, 2, BackGroundOpaque))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 116; }
  quint16 GetClassChangeMsg() override { return 202; }

 protected:
  TGClass_QXChartTemplateSingleCharts() = default;
};

// --- single charts and grain size ----------------------------------------------------------------

enum TQXChartType : quint8 { qxbar = 0, qxpie = 1 };

class TGClass_QXSingleCharts : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXSingleCharts, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, QXChartDataSource, TGClass_QXChartDataSource, 1),
                    (Child, 2, SingleChartParams, TGClass_SingleChartParams, 2),
                    (Enum, 3, ChartType, TQXChartType, qxpie),
                    (Child, 4, ChartTemplateSingleCharts, TGClass_QXChartTemplateSingleCharts))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return ChartType() == qxbar ? 262 : 261; }
  void TreeViewUI_CreateChildNodes() override;
  // The title of parameter AParamIdent (0-based), with its value and percentage on page
  // APage (1-based) as the parameter asks; the title alone past the last record.
  QString GetLegendText(int APage, int AParamIdent) const;
  TGClass_Table* ResultTable() const { return FResultTable.get(); }

 protected:
  TGClass_QXSingleCharts() = default;

 private:
  TQuarloPtr<TGClass_Table> FResultTable;
};

class TGClass_QXChartGrain : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXChartGrain, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, XAxis, TGClass_QXChartAxis, 1),
                    (Child, 2, YAxis, TGClass_QXChartAxis, 2),
                    (Child, 3, SignOutLine, TGClass_SignOutLine, 3),
                    (Byte, 4, DrawCurveArea),
                    (Child, 5, CurveArea, TGClass_GrainConfCurveAreas, 0),
                    (Bool, 6, DrawSum, true))
 public:
  // The fixed axes and fill, after every creation and load.
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 307; }
  bool AxisDefined() const;
  void GetUsedDatTypes(QStringList& List) const;
  // Only 1 draws the configured band.
  bool DrawsCurveArea() const { return DrawCurveArea() == 1; }

 protected:
  TGClass_QXChartGrain() = default;
};

#include "graphics/charts/TG_QXChartStatistics.h"

// The user's polylines (the area classes of the diagram), texts and symbols over a chart,
// each group with its draw switch.
class TGClass_QXChartDesign : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXChartDesign, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, DrawPolys, true),
                    (Child, 2, UserPolyLines, TGClass_UserPolyLines, 1),
                    (Bool, 3, DrawTexts, true),
                    (Child, 4, UserTexts, TGClass_UserTexts, 2),
                    (Bool, 5, DrawSymbols, true),
                    (Child, 6, UserSymbols, TGClass_UserSymbols, 3))
 public:
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 148; }
  quint16 GetClassChangeMsg() override { return 202; }
  bool HasPolyLines() const { return UserPolyLines() && UserPolyLines()->ItemCount() > 0; }

  // Colours each picture whose bottom depth is the depth (field 3) of a series point with the
  // area colour of that point (fields 0 and 1). The user interface may process messages
  // between pictures: a second call meanwhile is refused (false), and the pass stops when the
  // cancel flag is set or AOwnersAlive (when given) says the series or its owners went away.
  // Two points of the same depth raise an EQuarloError; the colours set so far stay.
  bool CalculateLegend(TGClass_QXChartSerie* ASerie, SV_GraphicPics::TSVO_DataSeqPics* ASONPics,
                       const std::function<bool()>& AOwnersAlive = {});
  // One record per series point in DataS: the depth in field 3 and, when the point lies in
  // an area with a formula ("name = expression" with $XVALUE$, $YVALUE$ and $RGBCOLOR$), its
  // value in field 4; DataS sorted by field 3.
  void CalculateDataSequence(TGClass_QXChartSerie* Serie, TGClass_Table* DataS);
  bool InCalculateLegend() const { return FInLegend; }

 protected:
  TGClass_QXChartDesign() = default;

 private:
  bool FInLegend = false;
};
