#pragma once
// The two section-wide elements of a cross-section: the distance ruler (a framed band with
// a caption and one text per section object) and the horizontal scale bar. Both hand the
// document simple draw elements (rectangles, lines, texts) through IQuarloGraphic.
#include <QString>

#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/sections/TG_SectionSceneParams.h"

class TGClass_DrawSectionObjectInfo : public TGClass_GraphicElementar {
  QUARLO_CLASS(TGClass_DrawSectionObjectInfo, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic, 1),
                    (Child, 2, SectionObjectInfo, TGClass_SectionObjectInfo, 2))
 public:
  void InitRuntime() override;
  void AfterInitClass() override;
  QString GetUserClassName() override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  bool DRAW_UseDrawElements() override;
  void DRAW_GetElementList(TG_Quarlo* AList, const TWO_System& World, quint8 ALayer) override;
  bool GetMinElWide(qint32 AUserWide, qint32& ObjXWide, qint32& ObjYBeg, qint32& ObjYEnd) override;
  using TGClass_GraphicElementar::GetMinElWide;
  QString GetObjName() override;
  // The macro parameters of the ruler's texts: the parameters of its object's type and the
  // three calculated distances.
  bool BuildParameterTree(TG_Quarlo* PropQuarlo, qint32 PropID, TGClass_QuarloTree* Tree, QString& InfoHint) override;

  TGClass_SectionObjectInfoOptions* Options() const {
    return SectionObjectInfo() ? SectionObjectInfo()->SectionObjectInfoOptions() : nullptr;
  }
  TGClass_SectionObjectTexts* Texts() const {
    return SectionObjectInfo() ? SectionObjectInfo()->SectionObjectTexts() : nullptr;
  }

  // The text height of the last list made with a world system.
  qint32 FLastTextHeight = 0;

 protected:
  TGClass_DrawSectionObjectInfo() = default;
};

class TGClass_DrawSectionHorScale : public TGClass_GraphicElementar {
  QUARLO_CLASS(TGClass_DrawSectionHorScale, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic, 1), (Child, 2, SectionHorScale, TGClass_SectionHorScale, 2))
 public:
  void AfterInitClass() override;
  QString GetUserClassName() override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  TIntRect CalculateScreenRefreshRectangle() override;
  bool DRAW_UseDrawElements() override;
  void DRAW_GetElementList(TG_Quarlo* AList, const TWO_System& World, quint8 ALayer) override;
  bool GetMinElWide(qint32 AUserWide, qint32& ObjXWide, qint32& ObjYBeg, qint32& ObjYEnd) override;
  using TGClass_GraphicElementar::GetMinElWide;
  using TGClass_GraphicElementar::CalcDraw;
  // The bar's length in world and paper units and its unit, then the inherited calculation.
  void CalcDraw() override;
  QString GetObjName() override;

  // The bar's values without the inherited calculation.
  void CalcBar();

  double FDisplayWorldUnits = 0;
  QString FFinalUnitSymbol;
  qint32 FDisplayLength = 0;

 protected:
  TGClass_DrawSectionHorScale() = default;
};
