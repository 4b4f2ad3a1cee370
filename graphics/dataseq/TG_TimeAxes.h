#pragma once
// The axes of a time-line chart: one time axis (range, scale, text, the portal links of its
// tick labels) and two value axes, left and right. The time axis chooses its tick spacing by
// a fixed table of 14 roundings from 100 years down to one minute, and lays out and draws its
// ticks, labels and grid lines into the chart world of the chart that owns it, or builds the
// link areas of its labels.
//
// What the axis needs of its chart (the data times, the layer, the template's lines) it asks
// through IQuarloTimeAxisChart, found up the owner chain. The current time comes from the
// system clock (base/Clock.h), which tests replace.
//
// A bound that cannot be computed (both bounds relative, a start "now", a relative unit
// beyond years) makes FinalStartEnd answer false and change nothing. Main and sub ticks of
// one axis stay within kMaxAxisTicks; the protocol says when sub ticks were left out.

#include <QString>
#include <QStringList>

#include "graphics/dataseq/TG_ValueAxisParams.h"
#include "graphics/pages/TG_QLLinks.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/World.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValueLists.h"
#include "platform/DateTime.h"
#include "tables/TG_TableComputeTypes.h"

class TGClass_Line;
class TGClass_LinkMapItems;
class TDeviceContext;

enum TTisType : quint8 { tiaxt_auto = 0, tiaxt_absolut = 1, tiaxt_relativ = 2, tiaxt_now = 3 };
enum TtatMode : quint8 { tatm_absolute = 0, tatm_relative = 1 };
enum TStiffRecordType : quint8 { srt_First = 0, srt_Last = 1 };
enum TTimeAxisRounder : quint8 {
  tar_Years100 = 0,
  tar_Years50,
  tar_Years20,
  tar_Years10,
  tar_Years5,
  tar_Years2,
  tar_Year,
  tar_Month,
  tar_HalfMonth,
  tar_Day,
  tar_HalfDay,
  tar_Hour,
  tar_HalfHour,
  tar_Minute,
};

// One row of the rounding table: the unit length in days and whether several units may lie
// between two main ticks.
struct TTimeAxisRounding {
  TTimeAxisRounder Rounder;
  double UnitDays;
  bool Stepper;
};
const TTimeAxisRounding& TimeAxisRounding(TTimeAxisRounder ARounder);

// What the time axis asks of the chart that owns it.
class IQuarloTimeAxisChart {
 public:
  static constexpr const char* IID = "{5E2B7C31-9A4D-4F0B-8C6E-1D3F7A9B2E40}";
  virtual ~IQuarloTimeAxisChart() = default;
  // The first and last time stamp of the series; false when the chart has none.
  virtual bool TimeAxisChart_DataTimes(TDateTime& MinTimeStamp, TDateTime& MaxTimeStamp) = 0;
  virtual quint8 TimeAxisChart_Layer() = 0;
  // The template's lines: the axis contour (tick marks), main and help divisions (grid).
  virtual TGClass_Line* TimeAxisChart_ContourLine() = 0;
  virtual TGClass_Line* TimeAxisChart_MainDivisionsLine() = 0;
  virtual TGClass_Line* TimeAxisChart_HelpDivisionsLine() = 0;
  virtual bool TimeAxisChart_PortalEnabled() = 0;
};

class TGClass_QXTimeAxisRange : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXTimeAxisRange, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, StartType, TTisType, tiaxt_auto),
                    (DateTime, 2, StartAbsolute, DefaultStartAbsolute()),
                    (Enum, 3, StartRelativeType, TTimeRange, tiaxrt_months),
                    (Byte, 4, StartRelative, 3),
                    (Bool, 5, StartRelativeRound),
                    (Enum, 6, EndType, TTisType, tiaxt_auto),
                    (DateTime, 7, EndAbsolute, DefaultEndAbsolute()),
                    (Enum, 8, EndRelativeType, TTimeRange, tiaxrt_months),
                    (Byte, 9, EndRelative, 3),
                    (Bool, 10, EndRelativeRound),
                    (Enum, 11, StiffRecordType, TStiffRecordType, srt_First))
 public:
  // 1 January of this year and of the next, 00:00, by the clock.
  static TDateTime DefaultStartAbsolute();
  static TDateTime DefaultEndAbsolute();

  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 139; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  // The Stiff chart's and the histogram's or boxplot's frames; else the registered frame.
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;

  bool FinalStartEnd(TDateTime AMinTimeStamp, TDateTime AMaxTimeStamp, TDateTime& AFinalStart, TDateTime& AFinalEnd);
  // FinalEnd - FinalStart in days; 0 when the bounds cannot be computed.
  double GetOutHorScale(TDateTime MinTimeStamp, TDateTime MaxTimeStamp);
  bool CanCalulate(TDateTime MinTimeStamp, TDateTime MaxTimeStamp);
  bool IsInRange(TDateTime) const { return true; }

  TDateTime FinalStart = 0;
  TDateTime FinalEnd = 0;
  TDateTime MinRange = 0;
  TDateTime MaxRange = 0;
  bool ValidAuto = true;

 protected:
  TGClass_QXTimeAxisRange() = default;

 private:
  bool FStoppedEarly = false;  // the last FinalStartEnd could compute no bound
};

class TGClass_QXTimeAxisScale : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXTimeAxisScale, TG_Quarlo)
  QUARLO_PROPERTIES((Byte, 1, AnzahlHaupt, 10),
                    (Byte, 2, AnzahlTeil, 1),
                    (Bool, 3, LogScale),
                    (Bool, 4, Spiegel))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 55; }
  quint16 GetClassChangeMsg() override { return 202; }

 protected:
  TGClass_QXTimeAxisScale() = default;
};

class TGClass_QXTimeAxisText : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXTimeAxisText, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Bool, 1, DoDraw, true),
                        (Enum, 2, TextMode, TtatMode, tatm_absolute),
                        (String, 3, DateTimeFormat, QStringLiteral("DD.MM.YYYY")),
                        (Bool, 4, DoDrawStartEnd, true),
                        (Enum, 5, RelativeMode, TTimeRange, tiaxrt_days),
                        (Byte, 6, Decimals),
                        (Child, 7, Font, TGClass_Font, 1))
 public:
  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 21; }
  quint16 GetClassChangeMsg() override { return 202; }
  bool FinalDrawStartEnd() const { return TextMode() == tatm_absolute && DoDrawStartEnd(); }
  bool IsLogScale() const;
  TGClass_Font* GetFont() const { return Font(); }

 protected:
  TGClass_QXTimeAxisText() = default;
};

class TGClass_QXTimeLineAxis : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXTimeLineAxis, TG_Quarlo)
  QUARLO_PROPERTIES((Plain(String), 1, Title),
                    (Child, 2, AxisRange, TGClass_QXTimeAxisRange, 2),
                    (Child, 3, AxisScale, TGClass_QXTimeAxisScale, 3),
                    (Child, 4, AxisText, TGClass_QXTimeAxisText, 4),
                    (Bool, 5, DrawUpperAxis),
                    (Child, 6, ConditionLinks, TGClass_QLConditionLinks),
                    (Child, 7, Title_LocalizeStrings, TGClass_LocalizeStrings, 1))
 public:
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 124; }
  quint16 GetClassChangeMsg() override { return 202; }
  void TreeViewUI_CreateChildNodes() override;
  QString Title() const;
  void SetTitle(const QString& Value);
  TGClass_QXTimeAxisRange* GetAxisRange() const { return AxisRange(); }
  TGClass_QXTimeAxisScale* GetAxisScale() const { return AxisScale(); }
  TGClass_QXTimeAxisText* GetAxisText() const { return AxisText(); }
  TGClass_QLConditionLinks* GetConditionLinks() const { return ConditionLinks(); }

  // Chooses the rounding and the tick counts; false (nothing changed) when the range cannot
  // be computed.
  bool CalculateDrawing(TDateTime MinAutoValue, TDateTime MaxAutoValue);
  // The date-time of main tick I and its label.
  TDateTime GetBetterTickDate(qint32 I, QString& TickText) const;
  // The width and height the widest tick label needs in World.
  void GetTextExtend(const TWO_System& World, TDateTime MinAutoValue, TDateTime MaxAutoValue, qint32& AW, qint32& AH);
  // Draws the ticks, labels and grid lines into ChartWorld (0..1 in both directions); with
  // LinkMapItems, adds the link areas of the labels instead and draws nothing.
  void HandleCalcAndDraw(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                         const TWO_System& ChartWorld, const TQL_DrawOptions& DrawOpt, TGClass_LinkMapItems* LinkMapItems,
                         const QStringList& ObjectIDList);
  // Sub ticks drawn between two main ticks: AnzahlTeil, cut so that the axis stays within
  // kMaxAxisTicks ticks.
  qint32 DrawnSubTicks() const;

  // Run-time results of the last CalculateDrawing.
  TDateTime StartValue = 0;
  TDateTime EndValue = 0;
  double HelpStep = 0;
  TTimeAxisRounder AxisRounder = tar_Day;
  qint32 Stepper = 1;
  qint32 EndCounter = 0;
  double StepValue = 0;
  QString Protokoll;

 protected:
  TGClass_QXTimeLineAxis() = default;
};

class TGClass_QXTimeLineYAxis : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXTimeLineYAxis, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Bool, 1, DrawAxis, true),
                        (Bool, 2, DrawTicks),
                        (Plain(String), 3, Title),
                        (Child, 4, AxisParams, TGClass_ValueAxisParams, 2),
                        (Child, 5, Title_LocalizeStrings, TGClass_LocalizeStrings, 1))
 public:
  void InitProperties() override;
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return Ident() == 2 ? 7 : 135; }
  quint16 GetClassChangeMsg() override { return 202; }
  QString Title() const;
  void SetTitle(const QString& Value);
  void SetForStackPercent(bool AGetOldScale);
  TGClass_ValueAxisParams* GetAxisParams() const { return AxisParams(); }

 protected:
  TGClass_QXTimeLineYAxis() = default;
};

class TGClass_QXTimeLineChart : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXTimeLineChart, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Child, 1, TimeAxis, TGClass_QXTimeLineAxis, 1),
                        (Child, 2, LeftYAxis, TGClass_QXTimeLineYAxis, 2),
                        (Child, 3, RightYAxis, TGClass_QXTimeLineYAxis, 3))
 public:
  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 134; }
  quint16 GetClassChangeMsg() override { return 203; }
  TGClass_QXTimeLineAxis* GetTimeAxis() const { return TimeAxis(); }
  TGClass_QXTimeLineYAxis* GetLeftYAxis() const { return LeftYAxis(); }
  TGClass_QXTimeLineYAxis* GetRightYAxis() const { return RightYAxis(); }
  void SetYAxisScaleForStackPercent(bool AGetOldScale);

 protected:
  TGClass_QXTimeLineChart() = default;
};

// Marker classes: the property frames of a time range in a Stiff chart and in the
// histogram and boxplot time filters.
class TGFrame_StiffTimeRange : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_StiffTimeRange, TG_Quarlo)
 protected:
  TGFrame_StiffTimeRange() = default;
};

class TGFrame_TimeRangeAxisSum : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_TimeRangeAxisSum, TG_Quarlo)
 protected:
  TGFrame_TimeRangeAxisSum() = default;
};
