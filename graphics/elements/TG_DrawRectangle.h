#pragma once
// The rectangle element, filled and outlined by its sign outline, optionally with rounded
// corners (a run-time switch of callers). It is also the rectangle-drawing service of other
// elements (SimpleRectangleOut, SimpleBackGroundOut).

#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/primitives/TG_SignOutLine.h"

class TGClass_DrawRectangle : public TGClass_GraphicElementar {
  QUARLO_CLASS(TGClass_DrawRectangle, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic, 1), (Child, 2, SignOutLine, TGClass_SignOutLine, 2))
 public:
  void InitRuntime() override;
  void AfterInitClass() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 15; }
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  TG_Quarlo* TreeViewUI_DefaultClass() override;
  TG_Quarlo* GetSignOutLine() override { return SignOutLine(); }
  TG_Quarlo* GetOutLine() override { return SignOutLine() ? SignOutLine()->OutLine() : nullptr; }
  QString GetObjName() override;

  // The extent rectangle; with Rounded, corner ellipses of (the smaller side) div 4.
  void DrawObjectContureToDevice(TDeviceContext& DrawDC, const TWO_System& World, quint8 Options) override;
  void DrawObjectContureToIO(TG_Quarlo* ParentClass, quint8 Options) override;
  void DrawObjectHatchToIO(TG_Quarlo* ParentClass) override;

  // Places this (temporary) rectangle at ARect on Layer under AParentQuarlo and draws it with
  // ASignOutLine (its own sign outline when nullptr).
  void SimpleRectangleOut(TG_Quarlo* AParentQuarlo, quint8 Layer, TDeviceContext* DrawDC, TG_Quarlo* AExpBlock,
                          const TWO_System& World, TGClass_SignOutLine* ASignOutLine, const TQL_DrawOptions& DrawOpt,
                          const TIntRect& ARect);
  // The same with the fill sign ABackGround and no outline.
  void SimpleBackGroundOut(TG_Quarlo* AParentQuarlo, quint8 Layer, TDeviceContext* DrawDC, TG_Quarlo* AExpBlock,
                           const TWO_System& World, TGClass_GraphicSign* ABackGround, const TQL_DrawOptions& DrawOpt,
                           const TIntRect& ARect);

  bool Rounded = false;  // run-time only

 protected:
  TGClass_DrawRectangle() = default;

 private:
  void Place(TG_Quarlo* AParentQuarlo, quint8 Layer, const TIntRect& ARect);
};
