#pragma once
// The borehole log element: the layers of one location drawn as a column of fill patterns
// with their texts (a column log), as a table of layer texts (a borehole table), or as a
// column of document pictures (a picture log), at the depth scale of its frame. It owns its
// parameters (TGClass_Log) and the run-time pictures it builds from the location's data
// through IQuarloLogPictures; the element base lays the pictures out on pages.

#include <memory>

#include "graphics/columns/log/Quarlo.LogPictures.h"
#include "graphics/columns/log/TG_LogParams.h"
#include "graphics/elements/TG_ElementDataTypes.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/elements/TG_LayerPreviewLog.h"
#include "graphics/elements/TG_Legend.h"
#include "graphics/elements/TG_SectionTool.h"
#include "graphics/primitives/TG_WellOptions.h"
#include "legacy/Quarlo.LayerQueryCodes.h"
#include "objecttypes/SV_GraphicPics.h"

class TGClass_DrawText;
class TGClass_SVQ_LayerQuery;
class TQO_SectionTool;

// The number of blocks of an alternating-beds layer H page units high with blocks of
// BlockHeight: H div BlockHeight, at least 1, one more when the rest exceeds half a block.
// A block height of 0 or below gives one block.
qint32 InterbeddingBlockCount(qint32 H, qint32 BlockHeight);

// A placed text of break mode: its block (top, bottom) in page units.
struct TBreakTextBlock {
  qint32 Top = 0;
  qint32 Bottom = 0;
};
// Moves the blocks that run below ALastBottom up: a single block by the overhang, never
// above ASmallestTop; otherwise the blocks after the nearest gap (from the end) by the
// smaller of overhang and gap, until none runs below or no gap is left.
void MoveBreakTextsUp(QList<TBreakTextBlock>& ABlocks, qint32 ASmallestTop, qint32 ALastBottom);

class TGClass_DrawLog : public TGClass_GraphicElementar,
                        public IQuarloSectionToolLayers,
                        public IQuarloLayerPreviewLog {
  QUARLO_CLASS(TGClass_DrawLog, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic, 1), (Child, 2, LogParams, TGClass_Log, 2))
 public:
  // --- persistent class
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitClass() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 23; }
  void GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo&) override {}

  // --- element
  qint32 GetCalculationLevel() override { return 1; }
  QString GetObjName() override;
  bool KeepInSectionBreakOff() override { return CalcOK; }
  TG_Quarlo* QView_IAmQVClassHandler(TG_Quarlo*) override { return nullptr; }
  // The editor opens the enclosing scale parameters first.
  TG_Quarlo* TreeViewUI_DefaultClass() override;
  TG_Quarlo* DATA_GetObject(qint32 AObjectIndex) override;
  using TGClass_GraphicElementar::DATA_GetObject;
  void MFrameGetUsedObjects(TStringList& IDList) override;
  void GetProblemInfo(TQL_ProblemInfo& ProblemInfo) override;
  // A picture log draws its header above its column: its area reaches up to the top of the
  // element it stands in.
  TIntRect CalculateScreenRefreshRectangle() override;
  // The sign and symbol libraries of the log's own symbol standard (its parameters' rule);
  // the document's sign-table name concerns fills of single signs, which the log has not.
  void LoadSgnSymTabs(const QString&) override { LogParams()->LoadSgnSymTabs(); }

  // --- pictures and calculation
  void ClearElementPictures() override;
  void CreateElementPictures() override;
  QString INFO_GetDepthUnitSymbol() override;
  double GetMinTiefe() override;
  double GetMaxTiefe() override;
  double GetMaxTiefeParams() override;
  bool HasPict() override;
  qint32 PictCount() override;
  double PictLG(qint32 Nr) override;
  double PictHG(qint32 Nr) override;
  void GetSumAndMae(double& SumM, double& Maecht) override;
  bool UseAbsoluteTiefenText() override;
  bool UseAngleTiefenText() override;
  qint32 GetDefaultBasePX() override { return 150; }
  qint32 CalculateBasePX(const TWO_System& World) override;
  qint32 CalculateBasePY(const TWO_System& World) override;
  // Refuses with QLCE_NoFitAtScale a log whose layer depths are no numbers or lie beyond
  // every page at the output scale (DepthsFitPages).
  quint8 PrepareCalculation(const TWO_System& World) override;
  bool DepthsFitPages();
  qint32 CALC_GetYBaseOffset() override { return GetBasic()->BasePY(); }
  using TGClass_GraphicElementar::CalcDraw;
  void CalcDraw(TDeviceContext* CalcDC) override;
  void CalcWorldCoord() override;
  bool GetMinElWide(qint32 AUserWide, qint32& ObjXWide, qint32& ObjYBeg, qint32& ObjYEnd) override;
  bool CalculatePlace(TDeviceContext* CalcDC, const TWO_System& World, qint32 PictNr, double PictHigh,
                      QString& TheText) override;

  // --- drawing
  void DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                    const TQL_DrawOptions& DrawOpt) override;

  // The outline while the element moves: for a column log its corner marks and the column.
  void DrawFaks(TDeviceContext* FaksDC, qint32 FaxMode, const TWO_System& World, qint32 ActCorner, qint32 ByX,
                qint32 ByY) override;
  // The page's position markers as outlines of this element.
  void DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) override;

  // --- editing, picking and the legend (graphics/columns/logedit)
  void GetRightInfo(TGClass_GraphicPage* ThePage, const QPoint& MousePnt, TQL_RightInfo& RightInfo) override;
  bool SnapPoint(TGClass_GraphicPage* ThePage, const QPoint& MousePnt, QPoint& SPoint) override;
  // Adds, extends or removes the item of the picked layer in ASectionTool; true when the
  // tool changed.
  bool FindSectionToolLayer(TQO_SectionTool& ASectionTool, TGClass_GraphicPage* ThePage, const QPoint& MousePnt,
                            bool ShiftPress) override;
  void LEGEND_FinalCalculation() override;
  TG_Quarlo* LEGEND_GetItems() override;
  // The position point of a column log is its column axis at the first depth line.
  void SetPosPoint(qint32 AMode, qint32 ActCorner, qint32 ByX, qint32 ByY) override;
  // The data sources the property frame offers, and the fields of the parameter trees.
  QString TabList_GetInfoHint(qint32 PropID) override;
  void TabList_AddListItems(TG_Quarlo* PropQuarlo, qint32 PropID, TStrings& List) override;
  bool BuildParameterTree(TG_Quarlo* PropQuarlo, qint32 PropID, TGClass_QuarloTree* Tree, QString& InfoHint) override;
  // Sets the log up to preview the layers of the layer data source ADrawTableDescriptor of
  // the object type AObjectTypeDescriptor in the standard ATranslationID, after the template
  // log ATemplateLog when given.
  void LayerPreview_Init(const QString& AObjectTypeDescriptor, const QString& ADrawTableDescriptor,
                         qint32 ATranslationID, TGClass_GraphicElementar* ATemplateLog) override;
  void SetTextTRC(quint8 ATranslationID) override { TextOptions()->SetTextTRC(ATranslationID); }
  // The text macro of the text settings after the calculation was prepared.
  QString LayerPreview_TextMacro() override;
  // The version name of the layer data source; empty without a data object.
  QString GetBoreholeVersionName();
  // The layer rectangles on the active page (for picking, or the narrower ones of snapping)
  // with the index of their picture.
  QList<std::pair<qint32, TIntRect>> LayerRectangles(bool ForSnapping);

  // --- own operations
  TGClass_LogGraphic* Graphic() const { return LogParams()->LogGraphic(); }
  TGClass_LogLayers* Layers() const { return Graphic()->LogLayers(); }
  TGClass_LogTextOptions* TextOptions() const { return LogParams()->LogText()->LogTextOptions(); }
  TGClass_LogTextMacro* TextMacro() const { return LogParams()->LogText()->LogTextMacro(); }
  bool IsTable() const { return Graphic()->DrawType() == dlogdt_table; }
  bool IsPictureLog() const { return LogParams()->LogDataSource()->BuildFromDocuments(); }
  bool IsFrameOnlyLog() const { return IsTable() || IsPictureLog(); }
  TGClass_LoadedQuarloObject* LogObject();
  QString GetLayerDataSourceDesc();
  QString GetLayerTableDesc();
  // Resolves the effective standards, width, alignment, decimals and macro from the
  // parameters and the layer table; the default macro replaces the stored one unless the
  // text type is UserDef.
  void PrepareLogOptions();
  QString GetDefaultTextMacro();
  void SwitchDrawType();
  bool SetNewBSWide(qint32 ANewWidth);
  qint32 WideForText();
  bool UsesQueryTexts() const;
  void CreateLayerPictures();
  // The layer pictures of a log whose signs come from a layer query: the result signs of the
  // query's operation over the object's layer table within the scale range (Pics holds the
  // range); the answer of the run, or why none ran, in ClassError.
  void CreateQueryLayerPictures(TGClass_LoadedQuarloObject& AObject, const QString& AObjectType,
                                SV_GraphicPics::TSVO_LayerPics& APics);
  TSVQ_ClassError ClassError() const { return FClassError; }
  // The layer query of the operation's file through the registry of layer queries; nullptr
  // (and the class error of a query file) when it cannot be loaded.
  TGClass_SVQ_LayerQuery* LoadOperationLayerQuery();
  // The sign and symbol tables the column draws with: the standard's, the sign table of the
  // query sign or of the operation's layer query for a log whose signs come from a query
  // (loaded into the sign registry then).
  void GetSignSymbolTables(QString& ASignTable, QString& ASymbolTable);
  void CreateLayerTexts();
  // The image documents of a picture log with their calibrations (FGraphicADCs).
  void CreatePictureLogData();
  // The page image of a picture log for the page APage over [ABeg, AEnd], rendered once and
  // kept in FGraphicADCs; nullptr without documents.
  TADCPictureLogPage* RenderedPictureLogPage(qint32 APage, double ABeg, double AEnd);
  void ReduceEqualLayers();
  void RecalcBoreholeAngle();
  void CalcElevations(double MaxElevation);
  QString GetLayerText(qint32 AIndex) const;
  // The output scale of the frame in the log's depth unit; 0 without scale parameters.
  double OutScale();

  // --- run-time members
  std::unique_ptr<SV_GraphicPics::TSVO_LayerPics> FLayerPics;
  std::unique_ptr<SV_GraphicPics::TSVO_WellPics> FWellPics;
  std::unique_ptr<SV_GraphicPics::TSVO_ComponentPics> FComponentPics;
  std::unique_ptr<SV_GraphicPics::TSVO_SubLayerTexts> FSubLayerTexts;
  std::unique_ptr<SV_GraphicPics::TSVO_LayerTexts> FLayerTexts;
  std::unique_ptr<TADCGraphicADCs> FGraphicADCs;  // the documents and page images of a picture log
  quint8 FSignTRC = 0;
  TLayerSignType FSignMergeTRC = dlogst_auto;
  bool FNullBased = false;
  quint8 FTextTRC = 0;
  quint8 FTextAlignTC = da_Bottom;
  qint32 FDepthDecimals = 2;
  TSVQ_ClassError FClassError = qlqce_OK;
  TLogTableInfo FTableInfo;
  qint32 TRCBSWide = 100;
  TQuarloPtr<TGClass_LegendItems> FLegendItems;
  // The colour of the last error frame drawn (-1: none), for the problem report and tests.
  qint32 LastErrorFrameColor = -1;

 protected:
  TGClass_DrawLog() = default;

 private:
  struct TDrawPass;
  void DrawLayerColumn(TDeviceContext* DrawDC, TG_Quarlo* Group, const TWO_System& World,
                       const TQL_DrawOptions& DrawOpt);
  void DrawInterbedding(TDrawPass& P, const TGClass_Line* AInterLine, const TGClass_Line* ASeqLine,
                        const TGClass_Line* AMixLine, qint32 ABlockHeight);
  void DrawTextColumns(TDeviceContext* DrawDC, TG_Quarlo* Group, const TWO_System& World,
                       const TQL_DrawOptions& DrawOpt);
  void DrawPictureColumn(TDeviceContext* DrawDC, TG_Quarlo* Group, const TWO_System& World,
                         const TQL_DrawOptions& DrawOpt);
  void FillLayerRect(TDrawPass& P, const QString& ABlock, const TIntRect& ARect, const TLayerSign& ASign,
                     TGClass_Line* ASide, TGClass_Line* ABoundary, bool ATransparent);
  std::unique_ptr<TGClass_DrawText, void (*)(TGClass_DrawText*)> MakeTextElement();
  // The text element and the height of a depth text that CalculatePlace measures with during
  // one calculation or drawing pass (made on first use, forgotten when a pass starts).
  TGClass_DrawText* MeasureText();
  void ForgetMeasures();
  std::unique_ptr<TGClass_DrawText, void (*)(TGClass_DrawText*)> FMeasureText{nullptr, nullptr};
  qint32 FDepthTextHeight = -1;
};
