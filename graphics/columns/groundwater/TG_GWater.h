#pragma once
// The groundwater column: a narrow column beside a borehole log that draws the groundwater
// levels of one location. Each level gets a tick to the column edge, the level sign of its
// symbol standard, arrows and connecting lines to the level it rose or fell from, and up to
// two text lines (depth and data). Levels that would lie closer together than one text line
// are pushed down, their ticks bent from the true depth to the drawn one. The column follows
// the master element of its frame (its pages and depth scale).
//
// Its settings: the data source, the text options and the graphic options under
// TGClass_GWater; cross-sections and site plans read the same three children.

#include <QList>
#include <QString>
#include <memory>

#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_Line.h"
#include "objecttypes/SV_GraphicPics.h"

class TGClass_SignOutLine;

class TGClass_GWaterSource : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GWaterSource, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, DataSource), (Word16, 2, MFrameObjIndex, 1))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 25; }
  quint16 GetClassChangeMsg() override { return 203; }

 protected:
  TGClass_GWaterSource() = default;
};

class TGClass_GWaterTextOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GWaterTextOptions, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, DrawDepth, true), (Bool, 2, AbsoluteDepth), (Byte, 3, Decimals, 2),
                    (Bool, 4, DrawData, true), (Bool, 5, DrawDataExt), (Child, 6, Schriftart, TGClass_Font),
                    (Bool, 7, UseObjectAngle), (Bool, 8, DepthAndAbsolute))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 21; }
  quint16 GetClassChangeMsg() override { return 202; }
  // A font on the clipboard may be pasted onto the texts.
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  // A pasted font replaces only the font; other text options replace all of these.
  void ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) override;
  TGClass_Font* GetSchriftart() const { return Schriftart(); }
  // Whether any text is written at all.
  bool DrawAText() const { return DrawDepth() || DrawData() || DrawDataExt(); }

 protected:
  TGClass_GWaterTextOptions() = default;
};

class TGClass_GWaterGraphicOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GWaterGraphicOptions, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, DrawTicks, true), (Bool, 2, AutoXWide, true), (Child, 3, Symbols, TGClass_Line, 1),
                    (Child, 4, Ticks, TGClass_Line, 2), (Bool, 5, DrawSymbol, true), (Bool, 6, DrawToLeft, true),
                    (Bool, 7, SymbolColorFromDictionary), (Bool, 8, TickColorFromDictionary),
                    (Bool, 9, TextColorFromDictionary), (Byte, 10, Language), (Bool, 11, ShowInLegend, true))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 79; }
  quint16 GetClassChangeMsg() override { return 203; }
  TGClass_Line* GetSymbols() const { return Symbols(); }
  TGClass_Line* GetTicks() const { return Ticks(); }

 protected:
  TGClass_GWaterGraphicOptions() = default;
};

class TGClass_GWater : public TG_Quarlo {
  QUARLO_CLASS(TGClass_GWater, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, GWaterDataSource, TGClass_GWaterSource, 1),
                    (Child, 2, TextOptions, TGClass_GWaterTextOptions, 2),
                    (Child, 3, GraphicOptions, TGClass_GWaterGraphicOptions, 3))
 public:
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }
  quint16 GetClassChangeMsg() override { return 203; }
  TGClass_GWaterSource* GetGWaterDataSource() const { return GWaterDataSource(); }
  TGClass_GWaterTextOptions* GetTextOptions() const { return TextOptions(); }
  TGClass_GWaterGraphicOptions* GetGraphicOptions() const { return GraphicOptions(); }

 protected:
  TGClass_GWater() = default;
};

// What the last drawing did with one level, for the problem report and tests.
struct TGWaterDrawnLevel {
  qint32 Index = 0;     // position in the level list
  qint32 Y = 0;         // where it was drawn (after the push-down)
  qint32 TrueY = 0;     // the page y of its depth
  bool Tick = false;    // a tick was drawn
  bool Sign = false;    // a sign was asked for
  QString FirstLine, SecondLine;
};

class TGClass_DrawGWater : public TGClass_GraphicElementar {
  QUARLO_CLASS(TGClass_DrawGWater, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic, 1), (Child, 2, GWaterParams, TGClass_GWater, 2))
 public:
  // --- persistent class
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitClass() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 78; }
  void GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) override;
  TG_Quarlo* TreeViewUI_DefaultClass() override { return GWaterParams()->GetTextOptions(); }

  // --- element
  QString GetObjName() override;
  void GetProblemInfo(TQL_ProblemInfo& ProblemInfo) override;
  bool GetMinElWide(qint32 AUserWide, qint32& ObjXWide, qint32& ObjYBeg, qint32& ObjYEnd) override;
  bool KeepInSectionBreakOff() override { return CalcOK; }
  void CheckStyle() override;
  TG_Quarlo* DATA_GetObject(qint32 AObjectIndex) override;
  using TGClass_GraphicElementar::DATA_GetObject;
  void MFrameGetUsedObjects(TStringList& IDList) override;
  void ClearElementPictures() override { GWPics.reset(); }
  void CreateElementPictures() override;
  bool HasPict() override { return GWPics != nullptr; }
  QString INFO_GetDepthUnitSymbol() override;
  bool UseAbsoluteTiefenText() override { return GWaterParams()->GetTextOptions()->AbsoluteDepth(); }
  bool UseDepthAndAbsoluteText() override { return GWaterParams()->GetTextOptions()->DepthAndAbsolute(); }
  bool UseAngleTiefenText() override { return GWaterParams()->GetTextOptions()->UseObjectAngle(); }
  void LEGEND_AddItems(qint32 ItemTypes, TG_Quarlo* DestinationItems) override;
  using TGClass_GraphicElementar::CalcDraw;
  void CalcDraw() override;
  void DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                    const TQL_DrawOptions& DrawOpt) override;
  void DrawFaks(TDeviceContext* FaksDC, qint32 FaxMode, const TWO_System& World, qint32 ActCorner, qint32 ByX,
                qint32 ByY) override;

  TGClass_LoadedQuarloObject* GWaterObject();

  // --- run-time members
  std::unique_ptr<SV_GraphicPics::TSVO_GWaterPics> GWPics;
  qint32 DrawTRC = 0;
  qint32 ATextHigh = 0;
  double NNHoehe = 0;
  // The colour of the last error frame drawn (-1: none), the levels drawn on the last page
  // and the connections (arrow tips and line ends) of the second pass, for tests.
  qint32 LastErrorFrameColor = -1;
  QList<TGWaterDrawnLevel> LastDrawnLevels;
  qint32 LastConnectionCount = 0;

 protected:
  TGClass_DrawGWater() = default;

 private:
  void DrawConnections(TDeviceContext* DC, TG_Quarlo* Group, const TWO_System& World, TGClass_SignOutLine& Sign,
                       const SV_GraphicPics::TSVO_GWaterPic* Pic, qint32 ArrowX, double PageBeg, double PageEnd,
                       double Scale);
};
