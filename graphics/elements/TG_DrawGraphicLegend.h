#pragma once
// The legend element: it finds its source element by its link name, takes a copy of the
// legend items the source has produced, measures their texts, lays them out in a grid in
// its own width and draws them as ordinary elements (a background rectangle, texts,
// rectangles, lines and symbols) made by the graphic's element factories. It is calculated
// after the elements of level 0.

#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/elements/TG_Legend.h"

class TGClass_DrawGraphicLegend : public TGClass_GraphicElementar {
  QUARLO_CLASS(TGClass_DrawGraphicLegend, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic, 1), (Child, 2, GraphicLegend, TGClass_GraphicLegend, 2))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitClass() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 186; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  TG_Quarlo* TreeViewUI_DefaultClass() override;
  qint32 GetCalculationLevel() override { return 1; }
  QString GetLink_LinkToName() override;
  void GetProblemInfo(TQL_ProblemInfo& ProblemInfo) override;
  bool Link_IsLinkedTo(const QString& ALinkToName) override;
  bool DRAW_UseDrawElements() override { return true; }
  void DRAW_GetElementList(TG_Quarlo* AList, const TWO_System& World, quint8 ALayer) override;
  using TGClass_GraphicElementar::CalcDraw;
  void CalcDraw(TDeviceContext* CalcDC) override;
  bool KeepInSectionBreakOff() override { return CalcOK; }
  QString GetObjName() override;
  void CheckLegendCalcDraw() override;

  TGClass_LegendOptions* Options() const { return GraphicLegend() ? GraphicLegend()->LegendOptions() : nullptr; }
  TGClass_LegendItemStructure* ItemStructure() const {
    return GraphicLegend() ? GraphicLegend()->LegendItemStructure() : nullptr;
  }
  // The source's legend items; nullptr when there is no source or it keeps none.
  TGClass_LegendItems* FindLegendItems();

  // --- run-time
  TQuarloPtr<TGClass_LegendItems> m_RuntimeLegendItems;
  TIntRect m_Rahmen;
  qint32 m_XDiff1 = 0;
  qint32 m_XDiff2 = 0;

 protected:
  TGClass_DrawGraphicLegend() = default;
};
