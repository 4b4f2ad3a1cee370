#pragma once
// The quick-view selectors of chart axes: three abstract bases with a fixed property set
// (axis parameter, axis range, axis scale) and their members, which differ only in the axis
// they stand for and in their texts; the tick division of the time axis; and the time-line
// assistant. The chart element that handles a selector copies its axis settings in and back.

#include <QString>

#include "base/Clock.h"
#include "graphics/charts/Quarlo.QVTimeLineAssistant.h"
#include "graphics/dataseq/TG_TimeAxes.h"  // TTisType: how the ends of a time axis are set
#include "graphics/documents/TG_QVC_Selectors.h"
#include "objectmodel/TG_StringResources.h"

// --- bases -------------------------------------------------------------------------------

// Which parameter an axis shows, its user range, decimals and title.
class TGClass_QVC_AxisParamBase : public TGClass_QVC_Elementar {
  QUARLO_ABSTRACT_CLASS(TGClass_QVC_AxisParamBase, TGClass_QVC_Elementar)
  QUARLO_PROPERTIES((String, 1, Formula),
                    (Bool, 2, UserRange, false),
                    (Real, 3, UserVon, 0),
                    (Real, 4, UserBis, 100),
                    (Byte, 5, Decimals, 2),
                    (String, 6, AxisLabel))
 public:
  quint16 GetClassChangeMsg() override { return 203; }
  // The caption of the selector's property frame: the user class name of the member.
  virtual QString GetFrameCaption() = 0;

 protected:
  TGClass_QVC_AxisParamBase() = default;
};

// The user range and decimals of an axis.
class TGClass_QVC_AxisRangeBase : public TGClass_QVC_Elementar {
  QUARLO_ABSTRACT_CLASS(TGClass_QVC_AxisRangeBase, TGClass_QVC_Elementar)
  QUARLO_PROPERTIES((Bool, 1, UserRange),
                    (Real, 2, UserVon, 0),
                    (Real, 3, UserBis, 100),
                    (Byte, 4, Decimals, 2))
 public:
  quint16 GetClassChangeMsg() override { return 203; }
  virtual QString GetFrameCaption() = 0;

 protected:
  TGClass_QVC_AxisRangeBase() = default;
};

// The tick division of an axis: by tick counts (UseMainTick) or by the main tick distance.
class TGClass_QVC_AxisScale : public TGClass_QVC_Elementar {
  QUARLO_ABSTRACT_CLASS(TGClass_QVC_AxisScale, TGClass_QVC_Elementar)
  QUARLO_PROPERTIES((Byte, 1, MainTick),
                    (Byte, 2, HelpTick),
                    (Bool, 3, UseMainTick),
                    (Real, 4, Step))
 public:
  quint16 GetClassChangeMsg() override { return 203; }
  virtual QString GetFrameCaption() = 0;

 protected:
  TGClass_QVC_AxisScale() = default;
};

// The time-line axis parameters take their formula from a portal line: one value,
// described as "<user class name> (Alphanumeric)".
class TGClass_QVC_TimeLineAxisParamBase : public TGClass_QVC_AxisParamBase {
  QUARLO_ABSTRACT_CLASS(TGClass_QVC_TimeLineAxisParamBase, TGClass_QVC_AxisParamBase)
 public:
  qint32 GetPortalParameterInfo(TStringList* AList) override;
  // At least one value: the first becomes Formula.
  bool AssignPortalParams(const TStringList& Params) override;

 protected:
  TGClass_QVC_TimeLineAxisParamBase() = default;
};

// A member: its user class name and frame caption (one message), image, help id (0: none)
// and further members.
#define QVC_AXIS_MEMBER(Cls, Base, Msg, Image, Help, ...)       \
  class Cls : public Base {                                     \
    QUARLO_CLASS(Cls, Base)                                     \
   public:                                                      \
    void InitHelp() override {                                  \
      if (Help) SetHelpClassID(Help);                           \
    }                                                           \
    QString GetUserClassName() override { return ResStr(Msg); } \
    qint32 GetImageIndex() override { return Image; }           \
    QString GetFrameCaption() override { return ResStr(Msg); }  \
    __VA_ARGS__                                                 \
   protected:                                                   \
    Cls() = default;                                            \
  };

QVC_AXIS_MEMBER(TGClass_QVC_XAxisParam, TGClass_QVC_AxisParamBase, 3914, 110, 4329)
QVC_AXIS_MEMBER(TGClass_QVC_YAxisParam, TGClass_QVC_AxisParamBase, 3915, 110, 4331)
QVC_AXIS_MEMBER(TGClass_QVC_TimeLineLeftAxisParam, TGClass_QVC_TimeLineAxisParamBase, 3607, 110, 3701,
                QString GetPortalName() override { return QStringLiteral("TimeLineLeftAxisParam"); })
QVC_AXIS_MEMBER(TGClass_QVC_TimeLineRightAxisParam, TGClass_QVC_TimeLineAxisParamBase, 3582, 110, 3707,
                QString GetPortalName() override { return QStringLiteral("TimeLineRightAxisParam"); })
QVC_AXIS_MEMBER(TGClass_QVC_XAxisRange, TGClass_QVC_AxisRangeBase, 5846, 55, 5268)
QVC_AXIS_MEMBER(TGClass_QVC_YAxisRange, TGClass_QVC_AxisRangeBase, 5847, 52, 5269)
QVC_AXIS_MEMBER(TGClass_QVC_XAxisScale, TGClass_QVC_AxisScale, 5503, 55, 0)
QVC_AXIS_MEMBER(TGClass_QVC_YAxisScale, TGClass_QVC_AxisScale, 5504, 52, 0)
QVC_AXIS_MEMBER(TGClass_QVC_TimeLineYAxisScaleLeft, TGClass_QVC_AxisScale, 5505, 52, 8998)
QVC_AXIS_MEMBER(TGClass_QVC_TimeLineYAxisScaleRight, TGClass_QVC_AxisScale, 5506, 52, 8999)

#undef QVC_AXIS_MEMBER

// --- time-line selectors with property sets of their own ---------------------------------

// The tick division of the time axis.
class TGClass_QVC_TimeLineTimeAxisScale : public TGClass_QVC_Elementar {
  QUARLO_CLASS(TGClass_QVC_TimeLineTimeAxisScale, TGClass_QVC_Elementar)
  QUARLO_PROPERTIES((Byte, 1, MainTick),
                    (Byte, 2, HelpTick))
 public:
  void InitHelp() override { SetHelpClassID(8992); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 55; }
  quint16 GetClassChangeMsg() override { return 203; }

 protected:
  TGClass_QVC_TimeLineTimeAxisScale() = default;
};

// The time-line assistant: one selector for a time line with one measurement series.
// Child 14 is a copy of the chart's time-line series: the chart writes it when it prepares the
// assistant and takes it back on a change; a stored one is kept as read.
class TGClass_QXTimeLineSeries;

class TGClass_QVC_TimeLine_Wizzard : public TGClass_QVC_Elementar, public IQuarloQVTimeLineAssistant {
  QUARLO_CLASS(TGClass_QVC_TimeLine_Wizzard, TGClass_QVC_Elementar)
  QUARLO_PROPERTY_DECLS((Bool, 1, ShowSymbols, true),
                        (Bool, 2, BreakCurve, false),
                        (Word32, 3, BreakValue, 60),
                        (Enum, 4, BreakTime, TTimeRange, tiaxrt_days),
                        (Bool, 5, YScale_UserRange, false),
                        (Real, 6, YScale_UserStart, 0),
                        (Real, 7, YScale_UserEnd, 100),
                        (Real, 8, YScale_StepValue, 2),
                        (Bool, 9, TimeScale_Auto, true),
                        (DateTime, 10, TimeScale_UserStart, Now()),
                        (DateTime, 11, TimeScale_UserEnd, Now()),
                        (Bool, 12, ShowGelaendehoehe, true),
                        (Bool, 13, ShowMaximum, true))
 public:
  void InitProperties() override;
  void InitRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 134; }
  quint16 GetClassChangeMsg() override { return 203; }

  TTisType GetTimeScaleType() const { return TimeScale_Auto() ? tiaxt_auto : tiaxt_absolut; }
  TTimeRange GetBreakTime() const { return BreakTime(); }
  // The series copy (child 14): the time-line series as stored; nullptr when none was.
  TGClass_QXTimeLineSeries* GetSeries() const;
  // Clears AList, then adds, in order, the captions of the fixed-line series of the series
  // copy (GetSeries) with the series attached; empty without a copy.
  void GetFreeLines(TStringList& AList) const;

  // The value axis of the chart: overall minimum, maximum and step, filled by the handler.
  void QVC_SetYScaleDisplay(double AVon, double ABis, double AStep) override {
    RT_YScaleVon = AVon;
    RT_YScaleBis = ABis;
    RT_YScaleStep = AStep;
  }
  double RT_YScaleVon = 0;
  double RT_YScaleBis = 0;
  double RT_YScaleStep = 0;

 protected:
  TGClass_QVC_TimeLine_Wizzard() = default;
};
