#pragma once
// The symbol log: a narrow column beside a borehole log that shows, layer by layer, the
// special symbols of one group recorded for the layers (consistency signs, for example). It
// follows the master element of its frame: its pages and depth scale are the master's, and
// it draws nothing of its own while the master is not calculated.

#include <QString>
#include <memory>

#include "graphics/columns/log/Quarlo.LogPictures.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/primitives/TG_Line.h"
#include "objecttypes/SV_GraphicPics.h"

class TGClass_SymbolLogDataSource : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SymbolLogDataSource, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, DataSource), (Int16, 2, GroupCode, 16), (Word16, 3, MFrameObjIndex, 1),
                    (Bool, 4, UseComponentData), (Bool, 5, ShowInLegend, true), (Int32, 6, SymbolLogTRC))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 25; }
  quint16 GetClassChangeMsg() override { return 203; }

 protected:
  TGClass_SymbolLogDataSource() = default;
};

class TGClass_SymbolLog : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SymbolLog, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, SymbolLogDataSource, TGClass_SymbolLogDataSource, 1),
                    (Child, 2, LineType, TGClass_Line, 2))
 public:
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }
  quint16 GetClassChangeMsg() override { return 203; }
  TGClass_SymbolLogDataSource* GetSymbolLogDataSource() const { return SymbolLogDataSource(); }
  TGClass_Line* GetLineType() const { return LineType(); }

 protected:
  TGClass_SymbolLog() = default;
};

class TGClass_DrawSymbolLog : public TGClass_GraphicElementar {
  QUARLO_CLASS(TGClass_DrawSymbolLog, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic, 1), (Child, 2, SymbolLogParams, TGClass_SymbolLog, 2))
 public:
  // --- persistent class
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitClass() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 40; }
  void GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) override;
  TG_Quarlo* TreeViewUI_DefaultClass() override { return SymbolLogParams()->GetSymbolLogDataSource(); }

  // --- element
  QString GetObjName() override;
  void GetProblemInfo(TQL_ProblemInfo& ProblemInfo) override;
  bool GetMinElWide(qint32 AUserWide, qint32& ObjXWide, qint32& ObjYBeg, qint32& ObjYEnd) override;
  bool KeepInSectionBreakOff() override { return CalcOK; }
  void CheckStyle() override;
  TG_Quarlo* DATA_GetObject(qint32 AObjectIndex) override;
  using TGClass_GraphicElementar::DATA_GetObject;
  void MFrameGetUsedObjects(TStringList& IDList) override;
  void ClearElementPictures() override { FSymbolLogPictures.reset(); }
  void CreateElementPictures() override;
  bool HasPict() override { return FSymbolLogPictures != nullptr; }
  void LEGEND_AddItems(qint32 ItemTypes, TG_Quarlo* DestinationItems) override;
  using TGClass_GraphicElementar::CalcDraw;
  void CalcDraw() override;
  void DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                    const TQL_DrawOptions& DrawOpt) override;
  void DrawFaks(TDeviceContext* FaksDC, qint32 FaxMode, const TWO_System& World, qint32 ActCorner, qint32 ByX,
                qint32 ByY) override;

  TGClass_SymbolLogDataSource* Source() const { return SymbolLogParams()->GetSymbolLogDataSource(); }
  TGClass_LoadedQuarloObject* SymbolObject();

  // --- run-time members
  std::unique_ptr<SV_GraphicPics::TQOG_SymbolLogPictures> FSymbolLogPictures;
  qint32 FLanguageID = 0;
  // The colour of the last error frame drawn (-1: none), for the problem report and tests.
  qint32 LastErrorFrameColor = -1;
  // The pictures drawn on the last page (in list order) with the axis and the width of the
  // symbols, for tests.
  QList<qint32> LastDrawnPictures;
  qint32 LastSymbolAxis = 0, LastSymbolWidth = 0;

 protected:
  TGClass_DrawSymbolLog() = default;
};
