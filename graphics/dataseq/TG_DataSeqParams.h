#pragma once
// How one data-sequence serie gets its data and how it is drawn: the data parameter with
// the rule that picks the data source from the parameter name, the graphic with its draw
// type and the styles of each draw type, the symbol angle, the text options of a value axis;
// and the parameter objects the charts use: the chart parameter with its boxplot options and
// the segment definitions of circle charts. The range options of a value axis stand with the
// value axis (TG_ValueAxisParams.h).

#include <QList>
#include <QString>
#include <QStringList>

#include "graphics/dataseq/TG_ValueAxisParams.h"
#include "graphics/elements/TG_Legend.h"
#include "graphics/primitives/TG_Colors.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/TG_Symbol.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValueLists.h"
#include "objecttypes/TG_Selectors.h"

enum TSV_DataSequenceSource : quint8 {
  dsqsource_DataSequence = 0,
  dsqsource_Samples = 1,
  dsqsource_Layers = 2,
  dsqsource_GeneralData = 3,
  dsqsource_MESSamples = 4,
  dsqsource_MESObject = 5,
  dsqsource_MESFilters = 6,
  dsqsource_Query = 7,
};

enum TDataSeqDrawType : quint8 {
  dsqdt_Curve = 0,
  dsqdt_bar = 1,
  dsqdt_table = 2,
  dsqdt_symbols = 3,
  dsqdt_CurveSymbols = 4,
};

enum TColorLegendType : quint8 { tclt_chart = 0, tclt_serie = 1 };
enum TRotationDir : quint8 { rot_positiv = 0, rot_negativ = 1 };

class TGClass_DataSeqParam : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DataSeqParam, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, ParamName),
                    (String, 2, Probenarten),
                    (Bool, 3, ProbenartenExl),
                    (Byte, 4, PunktDarstellung),
                    (String, 5, ProbenartenField),
                    (Child, 6, PreSelection, TGClass_PreSelection, 1),
                    (Word16, 7, MFrameObjIndex, 1),
                    (String, 8, Formel),
                    (String, 9, QueryName),
                    (String, 10, DepthFieldName),
                    (String, 11, ParamNameDisplayName),
                    (String, 12, ParamUnit),
                    (String, 13, INVZBEGFieldName))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 110; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  // The source of a parameter name by its prefix ("-> ", "-|  ", "-+  ", "-}  ", "-;  ",
  // "-:  "); a query name always gives the query.
  TSV_DataSequenceSource DataSequenceSource(const QString& FinalParamName) const;
  TSV_DataSequenceSource DataSequenceSource() const { return DataSequenceSource(ParamName()); }
  bool ParamFromMeasurement() const;
  bool ParamFromQuery() const { return DataSequenceSource() == dsqsource_Query; }
  qint32 DataSequenceSourceImage() const;
  // The name without its source prefix.
  static QString RemoveKennung(const QString& AField);
  TGClass_PreSelection* GetPreSelection() const { return PreSelection(); }

 protected:
  TGClass_DataSeqParam() = default;
};

class TGClass_DataSeqCurveLegend : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DataSeqCurveLegend, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, UseLegend),
                    (String, 2, ChartName),
                    (Word16, 3, ChartSerie, 1),
                    (Enum, 4, ColorLegendType, TColorLegendType, tclt_chart),
                    (String, 5, DataSequenceParam))
 public:
  // The element answers the legend's field lists (its data object's data sequences).
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

 protected:
  TGClass_DataSeqCurveLegend() = default;
};

class TGClass_DataSeqCurve : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DataSeqCurve, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Bool, 1, CloseToAxis, true),
                        (Child, 2, SignOutLine, TGClass_SignOutLine),
                        (Bool, 3, CutCurve),
                        (Real, 4, CutCurveDistance, 1.0),
                        (Child, 5, CurveLegend, TGClass_DataSeqCurveLegend))
 public:
  void InitProperties() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  // The fill sign only while no colour legend gives the fill; then the outline.
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_DataSeqCurve() = default;
};

class TGClass_DataSeqTable : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DataSeqTable, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, DrawValues),
                    (Bool, 2, UseNullValues),
                    (Bool, 3, InterpretValues),
                    (Child, 4, Schriftart, TGClass_Font),
                    (Child, 5, Zwischenlinie, TGClass_Line),
                    (Int16, 6, TextOffsetX),
                    (Int16, 7, TextOffsetY),
                    (Byte, 8, VerticalTextAlign),
                    (Bool, 9, UseDecimals),
                    (Byte, 10, Decimals, 2),
                    (String, 11, OptionalMacro))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  quint16 GetClassChangeMsg() override { return 202; }
  void InitHelp() override;
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  // The owning graphic draws symbols: the table holds the values beside them.
  bool DrawsSymbols() const;
  // TGFrame_DataSeqSingleValues while the table holds the values beside symbols.
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;
  // A text may stand instead of the value: the owning serie's parameter comes from
  // measurement data or from a query.
  bool OptionalMacroAllowed() const;

 protected:
  TGClass_DataSeqTable() = default;
};

class TGClass_DataSeqPeakValues : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DataSeqPeakValues, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, DrawValues),
                    (Child, 2, Schriftart, TGClass_Font),
                    (Child, 3, Anstrich, TGClass_Line))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 66; }
  quint16 GetClassChangeMsg() override { return 202; }
  void InitHelp() override;
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  // A pasted font goes into Schriftart (its simple parameters reset), another class into
  // the object.
  void GetClipboardInfo(TG_QuarloClass ClipboardClass, TTG_ClipboardInfo& ClipboardInfo) override;
  void ExecutePasteFromClipboard(TG_Quarlo* ClipClass, TClipInsertOption InsertOption) override;

 protected:
  TGClass_DataSeqPeakValues() = default;
};

class TGClass_DataSeqLink : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DataSeqLink, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, UseLink),
                    (Bool, 2, DrawValues, true),
                    (Child, 3, ParamDef, TGClass_DataSeqParam),
                    (Child, 4, Line, TGClass_Line),
                    (Child, 5, Schriftart, TGClass_Font),
                    (Byte, 6, AnzahlKomma))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override;
  quint16 GetClassChangeMsg() override { return 203; }
  void InitHelp() override;
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  bool DrawsSymbols() const;
  void TreeViewUI_CreateChildNodes() override;
  // UseLink and a second parameter name that is not blank.
  bool HasUseFullLink() const;
  bool ShowDifferenzValues() const { return HasUseFullLink() && DrawValues(); }

 protected:
  TGClass_DataSeqLink() = default;
};

class TGClass_SimpleSegmentDef : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SimpleSegmentDef, TG_Quarlo)
  QUARLO_PROPERTIES((Byte, 1, SegmentCount, 8))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 261; }

 protected:
  TGClass_SimpleSegmentDef() = default;
};

class TGClass_ColoredSegmentDef : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ColoredSegmentDef, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Int32, 1, SegmentCount, 15),
                        (Child, 2, SourceColors, TGClass_ColorPalette, 1))
 public:
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 387; }
  TGClass_ColorPalette* GetSourceColors() const { return SourceColors(); }
  // GradienColors := SegmentCount colours graded through the source colours.
  void CalculateGradient();

  TQuarloPtr<TGClass_ColorPalette> GradienColors;

 protected:
  TGClass_ColoredSegmentDef() = default;
};

class TGClass_SegmentDef : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SegmentDef, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, SimpleSegmentDef, TGClass_SimpleSegmentDef),
                    (Child, 2, ColoredSegmentDef, TGClass_ColoredSegmentDef))
 protected:
  TGClass_SegmentDef() = default;
};

// Keys of the property frames of an angle parameter inside a serie and of the values
// written beside the symbols of a serie; never stored.
class TGFrame_DataSeqAngleParam : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_DataSeqAngleParam, TG_Quarlo)
 protected:
  TGFrame_DataSeqAngleParam() = default;
};

class TGFrame_DataSeqSingleValues : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_DataSeqSingleValues, TG_Quarlo)
 protected:
  TGFrame_DataSeqSingleValues() = default;
};

class TGClass_AngleParam : public TG_Quarlo {
  QUARLO_CLASS(TGClass_AngleParam, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Formula),
                    (String, 2, Title),
                    (Child, 3, SegmentDef, TGClass_SegmentDef, 0),
                    (Word16, 4, ZeroPosition, 270),
                    (Enum, 5, Direction, TRotationDir, rot_negativ))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 388; }
  void InitHelp() override;
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  TGClass_SegmentDef* GetSegmentDef() const { return SegmentDef(); }
  // TGFrame_DataSeqAngleParam inside a data-sequence serie.
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;
  bool IsCircleChart() const;
  double GetZeroAngle() const;
  // Degrees, not normalised to 0..360.
  double Angle(double AAngleValue) const;
  // The turn of a symbol drawn for AAngleValue, in tenths of a degree (0..3599): 0 without an
  // angle parameter (neither a parameter title nor a formula) or for an undefined value.
  qint32 SymbolAngleTenths(double AAngleValue) const;

 protected:
  TGClass_AngleParam() = default;
};

class TGClass_DataSeqGraphic : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DataSeqGraphic, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Enum, 1, DrawType, TDataSeqDrawType, dsqdt_bar),
                        (Child, 2, Curve, TGClass_DataSeqCurve),
                        (Child, 3, Tabelle, TGClass_DataSeqTable),
                        (Child, 4, Symbol, TGClass_DataSeqSymbol),
                        (Child, 5, Ausreisser, TGClass_DataSeqPeakValues),
                        (Child, 6, Link, TGClass_DataSeqLink),
                        (Child, 7, AngleParam, TGClass_AngleParam))
 public:
  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 56; }
  quint16 GetClassChangeMsg() override { return 203; }
  void InitHelp() override;
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  // The children of the draw type: curve or bar, table, symbols, curve with symbols.
  void TreeViewUI_CreateChildNodes() override;
  bool DrawMiniTable() const;
  bool LinkAsBand() const;
  bool DrawsSymbols() const { return DrawType() == dsqdt_symbols || DrawType() == dsqdt_CurveSymbols; }

 protected:
  TGClass_DataSeqGraphic() = default;
};

class TGClass_ValueAxisText : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ValueAxisText, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, DrawText, true),
                    (Byte, 2, AnzKomma, 1),
                    (Child, 3, Schriftart, TGClass_Font),
                    (Bool, 4, CutDec),
                    (Bool, 5, UseExponent))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 21; }
  quint16 GetClassChangeMsg() override { return 202; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  // Each serie gets its own value-axis text: side by side exactly without one master scale,
  // else when each serie draws its own axis; never outside a data sequence.
  bool SeparateAxisOnSeries() const;

 protected:
  TGClass_ValueAxisText() = default;
};

class TGClass_ChartParameterOptions_Boxplot : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ChartParameterOptions_Boxplot, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, SignOutLine, TGClass_SignOutLine, 1),
                    (Child, 2, DataSeqSymbol, TGClass_DataSeqSymbol, 2),
                    (Int32, 3, WhiskerWidth, 80))
 protected:
  TGClass_ChartParameterOptions_Boxplot() = default;
};

class TGClass_QXChartParameter : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QXChartParameter, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Formula),
                    (Plain(String), 2, Title),
                    (Bool, 3, DrawLeftBottom, true),
                    (Bool, 4, DrawRightTop),
                    (Bool, 5, RecordsBuildXCategories),
                    (String, 6, CategoriesLabel),
                    (String, 7, DistanceFormula),
                    (Word16, 8, FontAngle),
                    (Plain(String), 9, TitleStiffLeft),
                    (Child, 10, ChartParameterOptions_Boxplot, TGClass_ChartParameterOptions_Boxplot),
                    (Child, 11, Title_LocalizeStrings, TGClass_LocalizeStrings),
                    (Child, 12, TitleStiffLeft_LocalizeStrings, TGClass_LocalizeStrings))
 public:
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 110; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void TreeViewUI_CreateChildNodes() override;

  QString Title() const;
  void SetTitle(const QString& Value);
  QString TitleStiffLeft() const;
  void SetTitleStiffLeft(const QString& Value);
  // The three-letter table codes of the formula's macros (and of the category label).
  void GetUsedDatTypes(QStringList& List) const;
  // The data-sequence names of the formula's ">DS:" macros.
  void GetDataSequenceNames(QStringList& List) const;
  bool IsXAxis() const;
  bool IsYAxis() const;
  bool IsXYChartXAxis() const;
  bool IsCircle() const;
  bool IsHistogram() const;
  bool IsBoxplot() const;
  bool HasAxisDrawOption() const { return IsXAxis() || IsYAxis(); }

 protected:
  TGClass_QXChartParameter() = default;

 private:
  qint32 AxisIdent() const;
};
