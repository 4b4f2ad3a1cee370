#pragma once
// The symbol element: one symbol of the symbol libraries drawn centred in a rectangle of the
// element's size. XPos, YPos are the centre, XWide, YWide the full size; it is resized
// symmetrically about the centre.

#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/primitives/TG_Symbol.h"
#include "graphics/primitives/TG_SymbolDraw.h"

class TGClass_DrawSymbol : public TGClass_GraphicElementar {
  QUARLO_CLASS(TGClass_DrawSymbol, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic, 1), (Child, 2, Symbol, TGClass_GraphicSymbol, 2))
 public:
  void AfterInitClass() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 19; }
  QString GetObjName() override;
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  TG_Quarlo* TreeViewUI_DefaultClass() override;
  TG_Quarlo* GetSymbol() override { return Symbol(); }
  TG_Quarlo* GetSignOutLine() override { return Symbol() ? Symbol()->SignOutLine() : nullptr; }
  TG_Quarlo* GetOutLine() override;
  void SetExtention() override;
  void DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                    const TQL_DrawOptions& DrawOpt) override;
  bool SnapPoint(TGClass_GraphicPage* ThePage, const QPoint& MousePnt, QPoint& SPoint) override;
  void DrawFaks(TDeviceContext* FaksDC, qint32 FaxMode, const TWO_System& World, qint32 ActCorner, qint32 ByX,
                qint32 ByY) override;
  void DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) override;
  void CheckByXByY(qint32 ActCorner, bool DrawNewPoly, bool ShiftPressed, qint32 World2, qint32& ByX,
                   qint32& ByY) override;
  void CornerMove(TDeviceContext* CalcDC, qint32 ActCorner, bool CtrlPressed, qint32 ByX, qint32 ByY,
                  qint32 World2) override;
  void SetPosPoint(qint32 AMode, qint32 ActCorner, qint32 ByX, qint32 ByY) override;
  void ScaleToNewGroupSize(const TIntRect& ANewRect) override;
  bool GetMinElWide(qint32 AUserWide, qint32& ObjXWide, qint32& ObjYBeg, qint32& ObjYEnd) override;
  // Forgets the screen picture and the prepared symbol (the symbol also prepares itself again whenever its values
  // or its library symbol changed since it was prepared).
  void ClearScreenBuffer() override;
  const TKeptSymbol& KeptSymbol() const { return FKept; }

  qint32 SitePlanSceneOffsetX = 0;  // run-time; kept for site-plan scenes
  qint32 SitePlanSceneOffsetY = 0;

 private:
  TKeptSymbol FKept;  // the symbol with the shape writers of its passes, kept between draws

 protected:
  TGClass_DrawSymbol() = default;
};
