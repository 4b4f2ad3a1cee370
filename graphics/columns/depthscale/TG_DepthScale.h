#pragma once
// The depth scale: a vertical depth or height axis beside the columns of an object frame,
// with main ticks and their labels, help ticks between them, an optional bar of alternating
// filled and empty rectangles and an end tick at the final depth. It follows the master
// element of its frame, page by page. Its settings are a small tree (axis, labels, look)
// under TGClass_DepthScale.
//
// Every divisor is checked (an output scale, step or page length of 0 or below draws the
// error frame, never a division), and a page never gets more than kMaxDepthScaleTicks main
// ticks: a tiny step over a long range is an error of the element, not a hang.

#include <QString>

#include "graphics/dataseq/TG_DataSeqAxes.h"
#include "graphics/elements/Quarlo.PrintFrameScale.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/pages/TG_ScaleParams.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_Line.h"

enum TDepthScaleDirection : quint8 { dsc_down = 0, dsc_up = 1, dsc_absolute = 2 };
using TDepthScaleTickOrientation = TDepthScaleTickSide;
enum TDepthScaleDrawType : quint8 { dsdt_simple = 0, dsdt_rectangles = 1 };

// The most main ticks one page of a depth scale considers.
inline constexpr qint64 kMaxDepthScaleTicks = 10000;
// The calculation error of a scale whose step would give more ticks than that.
inline constexpr quint8 QLCE_TooManyTicks = 20;

class TGClass_DepthScaleAxis : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DepthScaleAxis, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, Direction, TDepthScaleDirection, dsc_down), (Bool, 2, UserRange),
                    (Real, 3, RangeFrom), (Real, 4, RangeTo), (Real, 5, Step, 1), (Byte, 6, AnzahlTeil),
                    (Bool, 8, UseAnzahlHaupt), (Byte, 9, AnzahlHaupt, 2), (Bool, 10, UseObjectAngle),
                    (Bool, 11, StartByNull), (Bool, 12, CrossSectionHeight),
                    (Enum, 13, ScaleAxisUnit, TScaleUnit, su_m))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 52; }
  quint16 GetClassChangeMsg() override { return 202; }
  TDepthScaleDirection GetDirection() const { return Direction(); }
  TScaleUnit GetScaleAxisUnit() const { return ScaleAxisUnit(); }
  // A cross-section forces its height range: from its top (SectionMaxNN) to its bottom.
  void CheckCrossSectionHeight(double SectionMinNN, double SectionMaxNN);

 protected:
  TGClass_DepthScaleAxis() = default;
};

class TGClass_DepthScaleText : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DepthScaleText, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, TickOrientation, TDepthScaleTickOrientation, dsto_right), (Byte, 2, AnzKomma, 1),
                    (Child, 3, Schriftart, TGClass_Font), (Bool, 4, StartValueAtTop))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 21; }
  quint16 GetClassChangeMsg() override { return 202; }
  // A font on the clipboard may be pasted onto the labels.
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  // A pasted font becomes the label font; anything else is assigned to the text object.
  void ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) override;
  TDepthScaleTickOrientation GetTickOrientation() const { return TickOrientation(); }
  TGClass_Font* GetSchriftart() const { return Schriftart(); }

 protected:
  TGClass_DepthScaleText() = default;
};

class TGClass_DepthScaleGraphic : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DepthScaleGraphic, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Enum, 1, DrawType, TDepthScaleDrawType, dsdt_simple), (Byte, 2, RectangleWidth, 10),
                        (Child, 3, AxisLine, TGClass_Line), (Child, 4, MainTick, TGClass_TickLine, 1),
                        (Child, 5, HelpTick, TGClass_TickLine, 2))
 public:
  // A new help tick is 15 long; a main tick keeps the tick-line default.
  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 27; }
  quint16 GetClassChangeMsg() override { return 202; }
  TDepthScaleDrawType GetDrawType() const { return DrawType(); }
  TGClass_Line* GetAxisLine() const { return AxisLine(); }
  TGClass_TickLine* GetMainTick() const { return MainTick(); }
  TGClass_TickLine* GetHelpTick() const { return HelpTick(); }

 protected:
  TGClass_DepthScaleGraphic() = default;
};

class TGClass_DepthScale : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DepthScale, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Axis, TGClass_DepthScaleAxis, 1), (Child, 2, Text, TGClass_DepthScaleText, 2),
                    (Child, 3, Graphic, TGClass_DepthScaleGraphic, 3))
 public:
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }
  quint16 GetClassChangeMsg() override { return 202; }
  TGClass_DepthScaleAxis* GetAxis() const { return Axis(); }
  TGClass_DepthScaleText* GetText() const { return Text(); }
  TGClass_DepthScaleGraphic* GetGraphic() const { return Graphic(); }

 protected:
  TGClass_DepthScale() = default;
};

// The depth scale element.
class TGClass_DrawDepthScale : public TGClass_GraphicElementar, public IQuarloPrintFrameScale {
  QUARLO_CLASS(TGClass_DrawDepthScale, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic, 1), (Child, 2, DepthScale, TGClass_DepthScale, 2))
 public:
  // --- persistent class
  void AfterInitClass() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 51; }
  void GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) override;
  TG_Quarlo* TreeViewUI_DefaultClass() override { return DrawParam()->GetAxis(); }

  // --- element
  QString GetObjName() override;
  void GetProblemInfo(TQL_ProblemInfo& ProblemInfo) override;
  bool GetMinElWide(qint32 AUserWide, qint32& ObjXWide, qint32& ObjYBeg, qint32& ObjYEnd) override;
  bool KeepInSectionBreakOff() override { return CalcOK; }
  void CheckStyle() override;
  using TGClass_GraphicElementar::CalcDraw;
  void CalcDraw(TDeviceContext* CalcDC) override;
  void DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                    const TQL_DrawOptions& DrawOpt) override;
  void DrawFaks(TDeviceContext* FaksDC, qint32 FaxMode, const TWO_System& World, qint32 ActCorner, qint32 ByX,
                qint32 ByY) override;
  TDepthScaleTickSide PrintFrameTickSide() override { return DrawParam()->GetText()->GetTickOrientation(); }

  // --- own operations
  TGClass_DepthScale* DrawParam() const { return DepthScale(); }
  // Prepares one page: its depth range in axis units (narrowed by the user range or the
  // start at 0) and the Y offset of its top; true when the page shows nothing of the scale.
  // False without scale parameters, leaving everything unchanged.
  bool CalcScaleRange(double& PageBeg, double& PageEnd, qint32& YOffset);
  // The output scale in axis units per page unit; 0 without scale parameters or for a scale
  // that is no positive number.
  double AxisOutScale();
  // The elevation absolute heights count down from: the frame's common elevation, else the
  // object's.
  virtual double ScaleElevation() { return DATA_GetOverAllElevation(); }
  // The label value of main tick M and the tick's depth, in axis units.
  void TickValue(qint64 M, double& ALabel, double& ADepth);
  // The label text of main tick M.
  QString TickLabel(qint64 M);
  // The width rule: on a change of width a scale whose ticks point left keeps its right edge.
  void SetScaleWidth(qint32 ANewWidth);
  // The depth range of page APage as the enclosing group answers it, in axis units, with the
  // Y offset of the page's top below YPos; false without a master, a group or scale
  // parameters, for a page beyond the master's page count, or when no depth member of the
  // group has that page.
  bool PageDepthRange(qint32 APage, double& PageBeg, double& PageEnd, qint32& YOffset);

  // --- run-time members
  qint64 BegM = 0;
  qint64 EndM = 0;
  qint32 ATextHigh = 0;
  double UsedStep = 1;
  double UsedFactor = 0;
  double StartNN = 0;
  qint32 RoundToRange = 0;
  // The colour of the last error frame drawn (-1: none), for the problem report and tests.
  qint32 LastErrorFrameColor = -1;
  // The length of the longest label the last calculation measured (in characters).
  qint32 MeasuredLabelLength = 0;
  // The labels the last page showed, top to bottom, for tests.
  QStringList LastDrawnLabels;

 protected:
  TGClass_DrawDepthScale() = default;

 private:
  bool TooManyTicks() const { return EndM - BegM + 1 > kMaxDepthScaleTicks; }
};
