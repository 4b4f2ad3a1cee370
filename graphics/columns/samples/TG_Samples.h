#pragma once
// The sample column beside a borehole log: one symbol or fill-pattern rectangle per sample
// with an optional interval bar, depth ticks and a text per sample, or, in the tabular form,
// a text table with boundary lines. The stored parameters form the tree under
// TGClass_Samples; the element builds its pictures from the location's sample table through
// IQuarloLogPictures and lays its texts out with the pagination of the element base.
//
// The sample texts are drawn on a transparent background: the element's own text element
// says so, and no program-wide switch is touched.

#include <QHash>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>

#include "graphics/columns/ColumnSupport.h"
#include "graphics/columns/log/Quarlo.LogPictures.h"
#include "graphics/elements/TG_DrawText.h"
#include "graphics/elements/TG_GraphicElementar.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/reportmodel/TG_TableSelection.h"
#include "objectmodel/TG_ValueLists.h"
#include "objecttypes/SV_GraphicPics.h"

enum TSampleDrawType : quint8 { dsmpdt_graphic = 0, dsmpdt_table = 1 };
enum TSampleSymbolPosition : quint8 { dsmpsp_center = 0, dsmpsp_top = 1, dsmpsp_bottom = 2 };
enum TSampleTextMacroType : quint8 { dstmt_default = 0, dstmt_user = 1 };

class TGClass_SampleSourceOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SampleSourceOptions, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Probenarten), (Bool, 2, ProbenartenExl), (String, 3, ProbenartenField),
                    (Child, 4, Selection, TGClass_TableSelection, 1), (Word16, 5, MFrameObjIndex, 1),
                    (String, 6, SampleBeginField, QStringLiteral("INVZBEG")),
                    (String, 7, SampleEndField, QStringLiteral("INVZEND")))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 25; }
  quint16 GetClassChangeMsg() override { return 203; }
  TGClass_TableSelection* GetSelection() const { return Selection(); }

 protected:
  TGClass_SampleSourceOptions() = default;
};

class TGClass_SampleGraphic : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SampleGraphic, TG_Quarlo)
  QUARLO_PROPERTIES((Byte, 1, SampleTRC), (Bool, 2, DrawColors, true), (Bool, 3, DrawTicks, true),
                    (Bool, 4, DrawIntervall), (Word16, 5, RectangleWidth, 20), (Word16, 6, RectangleHeight, 25),
                    (Bool, 7, UseIntervallHeight), (String, 8, SymbolField),
                    (Enum, 9, SymbolPosition, TSampleSymbolPosition, dsmpsp_center), (Bool, 10, ShowInLegend, true))
 protected:
  TGClass_SampleGraphic() = default;
};

class TGClass_SampleGraphicOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SampleGraphicOptions, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, SampleGraphic, TGClass_SampleGraphic), (Child, 2, SymbolLine, TGClass_Line, 1),
                    (Child, 3, BottomTick, TGClass_Line, 2), (Child, 4, DepthTick, TGClass_Line, 3))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 76; }
  quint16 GetClassChangeMsg() override { return 203; }
  TGClass_SampleGraphic* GetSampleGraphic() const { return SampleGraphic(); }
  TGClass_Line* GetSymbolLine() const { return SymbolLine(); }
  TGClass_Line* GetBottomTick() const { return BottomTick(); }
  TGClass_Line* GetDepthTick() const { return DepthTick(); }

 protected:
  TGClass_SampleGraphicOptions() = default;
};

class TGClass_SampleTable : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SampleTable, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Boundaries, TGClass_Line, 1), (Child, 2, Sides, TGClass_Line, 2),
                    (Child, 3, Ticks, TGClass_Line, 3))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 71; }
  quint16 GetClassChangeMsg() override { return 201; }
  TGClass_Line* GetBoundaries() const { return Boundaries(); }
  TGClass_Line* GetSides() const { return Sides(); }
  TGClass_Line* GetTicks() const { return Ticks(); }

 protected:
  TGClass_SampleTable() = default;
};

class TGClass_SampleDrawType : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SampleDrawType, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, DrawType, TSampleDrawType, dsmpdt_graphic), (Bool, 2, AutoXWide),
                    (Child, 3, SampleGraphicOptions, TGClass_SampleGraphicOptions),
                    (Child, 4, SampleTable, TGClass_SampleTable))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 27; }
  quint16 GetClassChangeMsg() override { return 202; }
  // Only the options of the chosen form: the table's, or the graphic's with their children.
  void TreeViewUI_CreateChildNodes() override;
  TGClass_SampleGraphicOptions* GetSampleGraphicOptions() const { return SampleGraphicOptions(); }
  TGClass_SampleTable* GetSampleTable() const { return SampleTable(); }

 protected:
  TGClass_SampleDrawType() = default;
};

class TGClass_SampleTextOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SampleTextOptions, TG_Quarlo)
  QUARLO_PROPERTIES((Byte, 1, TextTRC), (Bool, 2, DrawData, true), (Byte, 3, TextAlignTRC, 3),
                    (Bool, 4, AllowOverlapping))
 protected:
  TGClass_SampleTextOptions() = default;
};

class TGClass_SampleTextMacro : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SampleTextMacro, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, TextType, TSampleTextMacroType, dstmt_default), (Plain(String), 2, TextMacro),
                    (Child, 3, TextMacro_LocalizeStrings, TGClass_LocalizeStrings, 1))
 public:
  // A macro stored without languages becomes the macro of the user-interface language.
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 50; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  QString GetTextMacro() const;
  void SetTextMacro(const QString& AValue);
  TGClass_LocalizeStrings* GetTextMacro_LocalizeStrings() const { return TextMacro_LocalizeStrings(); }

 protected:
  TGClass_SampleTextMacro() = default;
};

class TGClass_SampleText : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SampleText, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, SampleTextOptions, TGClass_SampleTextOptions),
                    (Child, 2, SampleTextMacro, TGClass_SampleTextMacro, 1), (Child, 3, Schriftart, TGClass_Font, 2))
 public:
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 21; }
  quint16 GetClassChangeMsg() override { return 203; }
  TGClass_SampleTextOptions* GetSampleTextOptions() const { return SampleTextOptions(); }
  TGClass_SampleTextMacro* GetSampleTextMacro() const { return SampleTextMacro(); }
  TGClass_Font* GetSchriftart() const { return Schriftart(); }

 protected:
  TGClass_SampleText() = default;
};

class TGClass_Samples : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Samples, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 2, SampleSourceOptions, TGClass_SampleSourceOptions),
                    (Child, 3, SampleDrawType, TGClass_SampleDrawType), (Child, 4, SampleText, TGClass_SampleText))
 public:
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }
  quint16 GetClassChangeMsg() override { return 203; }
  // The frame's scale parameters first (in an object frame), then the data source, the form
  // and the texts, each with its children.
  void TreeViewUI_CreateChildNodes() override;
  TGClass_SampleSourceOptions* GetSampleSourceOptions() const { return SampleSourceOptions(); }
  TGClass_SampleDrawType* GetSampleDrawType() const { return SampleDrawType(); }
  TGClass_SampleText* GetSampleText() const { return SampleText(); }
  // The sign and symbol libraries of the symbol standard into the registries; a library that
  // fails to load is left out.
  void LoadSgnSymTabs();

 protected:
  TGClass_Samples() = default;
};

// The sample column element.

class TGClass_DrawSamples : public TGClass_GraphicElementar {
  QUARLO_CLASS(TGClass_DrawSamples, TGClass_GraphicElementar)
  QUARLO_PROPERTIES((Child, 1, Basic, TGClass_GraphicBasic, 1), (Child, 2, SampleParams, TGClass_Samples, 2))
 public:
  // --- persistent class
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitClass() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 77; }
  void GetClipboardInfo(TG_QuarloClass, TTG_ClipboardInfo& ClipboardInfo) override;
  TG_Quarlo* TreeViewUI_DefaultClass() override;

  // --- element
  qint32 GetCalculationLevel() override { return 1; }
  QString GetObjName() override;
  bool KeepInSectionBreakOff() override { return CalcOK; }
  TG_Quarlo* DATA_GetObject(qint32 AObjectIndex) override;
  using TGClass_GraphicElementar::DATA_GetObject;
  void MFrameGetUsedObjects(TStringList& IDList) override;
  void GetProblemInfo(TQL_ProblemInfo& ProblemInfo) override;
  // The fields of the object's sample table for the text macro (with the location
  // variables) and for the selection (without them).
  bool BuildParameterTree(TG_Quarlo* PropQuarlo, qint32 PropID, TGClass_QuarloTree* Tree, QString& InfoHint) override;
  // The sign and symbol libraries of the sample standard (its parameters' rule).
  void LoadSgnSymTabs(const QString&) override { SampleParams()->LoadSgnSymTabs(); }
  void LEGEND_AddItems(qint32 ItemTypes, TG_Quarlo* DestinationItems) override;
  void GetRightInfo(TGClass_GraphicPage* ThePage, const QPoint& MousePnt, TQL_RightInfo& RightInfo) override;

  // --- pictures and calculation
  // The frame's scale parameters; within a calculation or drawing pass the ones found when it
  // began (the owners of the element do not change during one).
  TGClass_ScaleParams* INFO_GetScaleParams() override;
  void ClearElementPictures() override { PRBPics.reset(); }
  void CreateElementPictures() override;
  QString INFO_GetDepthUnitSymbol() override;
  double GetMaxTiefe() override;
  double GetMaxTiefeParams() override;
  bool HasPict() override { return PRBPics != nullptr; }
  qint32 PictCount() override { return PRBPics ? qint32(PRBPics->Count()) : 0; }
  double PictLG(qint32 Nr) override;
  double PictHG(qint32 Nr) override;
  void GetSumAndMae(double& SumM, double& Maecht) override;
  double GetPageEnd(qint32 OnPage) override;
  quint8 PrepareCalculation(const TWO_System& World) override;
  using TGClass_GraphicElementar::CalcDraw;
  void CalcDraw(TDeviceContext* CalcDC) override;
  bool GetMinElWide(qint32 AUserWide, qint32& ObjXWide, qint32& ObjYBeg, qint32& ObjYEnd) override;
  bool CalculatePlace(TDeviceContext* CalcDC, const TWO_System& World, qint32 PictNr, double PictHigh,
                      QString& TheText) override;

  // --- drawing
  void DrawToDevice(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                    const TQL_DrawOptions& DrawOpt) override;
  void DrawFaks(TDeviceContext* FaksDC, qint32 FaxMode, const TWO_System& World, qint32 ActCorner, qint32 ByX,
                qint32 ByY) override;
  void DrawProben(TDeviceContext* DrawDC, TG_Quarlo* ParentClass, const TWO_System& World,
                  const TQL_DrawOptions& DrawOpt, qint32 ThePage, double BegPage, double EndPage);

  // --- own operations
  TGClass_SampleGraphic* Graphic() const {
    return SampleParams()->GetSampleDrawType()->GetSampleGraphicOptions()->GetSampleGraphic();
  }
  TGClass_SampleGraphicOptions* GraphicOptions() const {
    return SampleParams()->GetSampleDrawType()->GetSampleGraphicOptions();
  }
  TGClass_SampleTextOptions* TextOptions() const { return SampleParams()->GetSampleText()->GetSampleTextOptions(); }
  TGClass_SampleSourceOptions* Source() const { return SampleParams()->GetSampleSourceOptions(); }
  bool IsTable() const { return SampleParams()->GetSampleDrawType()->DrawType() == dsmpdt_table; }
  TGClass_LoadedQuarloObject* SampleObject();
  void GetCalculateParams(TGClass_LoadedQuarloObject& AObject);
  qint32 WideForText();
  QString GetPRBTxt(qint32 I) const;
  QString GetDefaultTextMacro();
  // The output scale in the depth unit of the samples; 0 without scale parameters.
  double OutScale();

  // --- run-time members
  quint8 SignTRC = 0;
  quint8 TextTRC = 0;
  std::unique_ptr<SV_GraphicPics::TSVO_SamplePics> PRBPics;
  qint32 CalcRes = 0;
  TSampleTableInfo FTableInfo;
  // The colour of the last error frame drawn (-1: none), for the problem report and tests.
  qint32 LastErrorFrameColor = -1;
  // What the last page drew, for tests: the symbol rectangles, the interval bars and the
  // text rectangles, with the numbers (from 0) of the samples drawn.
  QList<TIntRect> LastSymbolRects, LastIntervalBars, LastTextRects;
  QList<qint32> LastDrawnSamples;

 protected:
  TGClass_DrawSamples() = default;

 private:
  class TPassScale;
  TGClass_DrawText* MeasureText();
  TGClass_ScaleParams* FPassScale = nullptr;
  bool FInPass = false;
  TScratchText FMeasureText{nullptr, nullptr};
  // What a measured text block depends on besides its text: the font as it is selected for
  // measuring, its angle and break width, the scale of the measuring world, the text width
  // and the state of the application's fonts. Only the device's own metrics count: a font
  // with a measurer of its own has its texts measured afresh by every calculation.
  struct TTextSizesKey {
    TGdiFont Font;
    quint16 Angle = 0;
    qint32 WordBreakBy = 0;
    qint32 Width = -1;
    double XS = 0, YS = 0;
    quint64 Fonts = 0;
    bool operator==(const TTextSizesKey&) const = default;
  };
  std::optional<TTextSizesKey> TextSizesKey(const TWO_System& World, qint32 Width);
  // The measured layout of each text: measured once, reused by the drawing of every page and
  // by later calculations while the key stays; forgotten when a calculation finds another
  // key, or the width changes. A drawing whose own key is this one hands the layout to the
  // text it draws, which then does not lay it out again.
  QHash<QString, TGClass_DrawText::TTextLayout> FTextSizes;
  std::optional<TTextSizesKey> FTextSizesKey;
  qint32 FTextSizesWidth = -1;
  // The layouts a drawing under another key than the calculation's made (a zoomed screen, a
  // raster page of its own resolution), kept for the next drawing under that key.
  struct TDrawLayouts {
    TTextSizesKey Key;
    QHash<QString, TGClass_DrawText::TTextLayout> Layouts;
  };
  std::optional<TDrawLayouts> FDrawLayouts;
  // The lines the texts were drawn in, by text (each entry says what it holds for).
  QHash<QString, TGClass_DrawText::TDrawnLines> FDrawnLines;
  // Set by a calculation: its first text checks the key.
  bool FCheckTextSizes = false;
};
