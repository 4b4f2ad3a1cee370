#pragma once
// The well design column: the construction of a location's well as a column beside (or in
// place of) a borehole log. It draws the borehole bands and the backfill, the casings,
// filters and special elements of up to nine piezometers side by side, the water levels in
// them, the depth texts on the left and the element texts on the right. It may be the master
// of its frame: then it divides the depth range into pages itself.
//
// Every divisor of the drawing is checked: a horizontal factor of 0 (a constant width of 0,
// a widening of -100 %) leaves the column uncalculated with its error frame, and the element
// types that divide by their own size draw nothing for a size of 0.

#include <QList>
#include <QString>
#include <memory>

#include "graphics/columns/well/TG_WellParams.h"
#include "graphics/elements/Quarlo.MacroParameterSource.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "objecttypes/SV_GraphicPics.h"

class TGClass_SignOutLine;
class TGClass_Line;
struct TLayerSign;
class TLTO_CalculatedLocTypeVars;

// The calculation error of a well whose horizontal factor is not usable.
inline constexpr quint8 QLCE_NoWellWidth = 12;

class TGClass_DrawWell : public TGClass_GraphicElementar, public IQuarloMacroParameterSource {
  QUARLO_CLASS(TGClass_DrawWell, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic, 1), (Child, 2, WellParams, TGClass_Well, 2))
 public:
  // --- persistent class
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitClass() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 83; }
  void GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) override;
  TG_Quarlo* TreeViewUI_DefaultClass() override;
  // The fields of the location's table of a table text's table type.
  bool BuildParameterTree(TG_Quarlo* PropQuarlo, qint32 PropID, TGClass_QuarloTree* Tree, QString& InfoHint) override;
  // The sign and symbol libraries of the well's standard (its parameters' rule).
  void LoadSgnSymTabs(const QString&) override { WellParams()->LoadSgnSymTabs(); }

  // --- element
  QString GetObjName() override;
  void GetProblemInfo(TQL_ProblemInfo& ProblemInfo) override;
  bool GetMinElWide(qint32 AUserWide, qint32& ObjXWide, qint32& ObjYBeg, qint32& ObjYEnd) override;
  bool KeepInSectionBreakOff() override { return CalcOK; }
  TG_Quarlo* DATA_GetObject(qint32 AObjectIndex) override;
  using TGClass_GraphicElementar::DATA_GetObject;
  void MFrameGetUsedObjects(TStringList& IDList) override;
  void ClearElementPictures() override { FWellElements->Clear(); }
  void CreateElementPictures() override;
  bool HasPict() override { return FWellElements->HasWellDesignElements; }
  QString INFO_GetDepthUnitSymbol() override;
  bool UseAbsoluteTiefenText() override;
  bool UseAngleTiefenText() override;
  double GetMinTiefe() override;
  double GetMaxTiefe() override;
  void GetSumAndMae(double& SumM, double& Maecht) override;
  double GetPageBeg(qint32 OnPage) override;
  double GetPageEnd(qint32 OnPage) override;
  qint32 CalculateBasePX(const TWO_System& World) override;
  qint32 CalculateBasePY(const TWO_System& World) override;
  quint8 PrepareCalculation(const TWO_System& World) override;
  qint32 CALC_GetYBaseOffset() override;
  qint32 CALC_GetPageCount() override;
  using TGClass_GraphicElementar::CalcDraw;
  void CalcDraw() override;
  void DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                    const TQL_DrawOptions& DrawOpt) override;
  void DrawFaks(TDeviceContext* FaksDC, qint32 FaxMode, const TWO_System& World, qint32 ActCorner, qint32 ByX,
                qint32 ByY) override;
  // The position point is the point of the well axis on the base line.
  void CalcWorldCoord() override;
  void SetPosPoint(qint32 AMode, qint32 ActCorner, qint32 ByX, qint32 ByY) override;
  void DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) override;
  void GetRightInfo(TGClass_GraphicPage* ThePage, const QPoint& MousePnt, TQL_RightInfo& RightInfo) override;
  // The quick view's horizontal scale sets the well's scale (not for a constant width).
  TG_Quarlo* QView_IAmQVClassHandler(TG_Quarlo* Config) override;
  bool QView_PrepareConfigClass(TG_Quarlo* Config) override;
  void QView_DoPropChange(TG_Quarlo* Config, qint32 TheAction) override;

  // --- public operations
  QString INFO_GetWidthUnitSymbol();
  // The symbol standards of signs and texts for the location.
  void GetCalculateParams(TGClass_LoadedQuarloObject* AObject);
  void SetDefaultTextMacro(TGClass_WellTableText& ATableText);
  QString GetWellVersionName();
  // Adds the calculated variables 4 to 6 and 24 to 32 that AVariables has no value for yet.
  using TGClass_GraphicElementar::INFO_AddMacroParameters;
  void INFO_AddMacroParameters(TLTO_CalculatedLocTypeVars& CalcVars) override;
  // After an edit of the horizontal scale: moves and widens the element so that its axis
  // stays in place; false (nothing changed) unless calculated and the scale changed.
  bool SetNewHorScale(TIntRect& UpRect);
  bool SetNewHorScale();
  void PosPoint2XY(qint32 PosPX, qint32 PosPY, qint32& AX, qint32& AY) const;

  TGClass_LoadedQuarloObject* WellObject();
  TGClass_WellHorScale* HorScale() const { return WellParams()->GetWellHorScale(); }

  // --- run-time members
  std::unique_ptr<SV_GraphicPics::TSVO_DrawWellElements> FWellElements;
  quint8 SignTRC = 0;
  quint8 TextTRC = 0;
  double NNHoehe = 0;
  qint32 YWideForUse = 0;
  qint32 ALineHigh = 0;
  // What the last drawing did, for the problem report and tests: the error frame colour (-1:
  // none), the band rectangles, the element rectangles with their graphic types, the depth
  // texts written and the elements left out for a size of 0.
  qint32 LastErrorFrameColor = -1;
  QList<TIntRect> LastBands;
  QList<std::pair<quint8, TIntRect>> LastElements;
  QStringList LastDepthTexts;
  qint32 LastRefusedElements = 0;
  QList<TIntRect> LastHangingBoxes;  // the boxes of the hanging (type 21) elements

 protected:
  TGClass_DrawWell() = default;

 private:
  struct TDrawState;
  bool IsMasterOfFrame();
  double DepthPerUnit();
  double WidthPerUnit();
  qint32 PiezometerX(const TDrawState& S, qint32 APiezometer, double AExtra) const;
  // The horizontal extent of a band; ALast is the extent of the band before (kept for a band
  // of no diameter beside no casing) and becomes this one's.
  TIntRect BandSpan(const TDrawState& S, const SV_GraphicPics::TSVO_BackFillPic& ABand, TIntRect& ALast) const;
  void DrawBands(TDrawState& S, const SV_GraphicPics::TSVO_BackFillPics& ABands, bool ABorehole);
  void DrawCenterLines(TDrawState& S);
  void DrawElements(TDrawState& S, const SV_GraphicPics::TSVO_WellPics& AList, quint8 AOrder, bool ACasing);
  void DrawElement(TDrawState& S, const SV_GraphicPics::TSVO_WellPic& E, const TIntRect& R);
  void DrawTexts(TDrawState& S);
  // APen outlines the fill (the casing pen when none).
  void Fill(TDrawState& S, const SV_GraphicPics::TSVO_WellPic& E, qint32 X1, qint32 Y1, qint32 X2, qint32 Y2,
            bool ATransparent, bool AOpen, TGClass_Line* APen = nullptr);
  // The closed polygon APoints (page units) filled with the element's fill sign as a vector sign; the
  // outline is drawn by the caller.
  void FillPolygon(TDrawState& S, const SV_GraphicPics::TSVO_WellPic& E, const QList<QPoint>& APoints);
};
