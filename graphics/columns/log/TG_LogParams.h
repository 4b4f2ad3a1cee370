#pragma once
// The stored parameters of a borehole log: where its layers and signs come from (data
// source, layer query), how the main layer column is filled and outlined, the sub-layer
// columns of each family of layer-description standards, the column and table options, the
// texts with their macro per language, and the document picture column. Every class stores
// only numbered properties and children; the log element reads them while it calculates and
// draws.

#include <QString>
#include <functional>

#include "base/SignRecords.h"
#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_Line.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/primitives/TG_SignOutLine.h"
#include "graphics/primitives/World.h"
#include "ground/description/TG_InputPropertiesValues.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_ValueLists.h"
#include "objecttypes/TG_DictionaryTranslate.h"
#include "project/TG_DocumentItem.h"
#include "queries/TG_SVQ_Geothermic.h"

class QImage;
class TADCPictureLogPages;
class TStringList;

enum TSignSourceType : quint8 { dlogsst_data = 0, dlogsst_query = 1 };
enum TLayerQueryType : quint8 { dloglqt_operation = 0, dloglqt_singlequery = 1 };
enum TLayerQueryOperationType : quint8 {
  dloglct_classification = 0,
  dloglct_generalisation = 1,
  dloglct_profiletype = 2,
  dloglct_geothermic = 3,
};
// The operation code the layer query engine receives for an operation type (0, 1, 2, 4).
qint32 LayerQueryEngineOperation(TLayerQueryOperationType AType);
enum TSignLevelType : quint8 { dlogsl_unique = 0, dlogsl_merge = 1 };
enum TSubLayerConfigType : quint8 {
  slcft_empty = 0,
  slcft_ravo = 1,
  slcft_bisbay = 2,
  slcft_q1 = 3,
  slcft_q3 = 4,
  slcft_r1 = 5,
  slcft_z1 = 6,
  slcft_rivazuzo = 7,
  slcft_ENISO = 8,
  slcft_sep3 = 9,
  slcft_me = 10,
  slcft_OENB4400 = 11,
  slcft_ENISO002 = 12,
};
// The configuration type of an object-type code (compared without regard to case);
// slcft_empty for a code not known.
TSubLayerConfigType SubLayerConfigTypeOfCode(const QString& ACode);
enum TLogDrawType : quint8 { dlogdt_Borhole = 0, dlogdt_table = 1 };
enum TLogTableType : quint8 { dlogtt_table = 0, dlogtt_rectangle = 1, dlogtt_roundrectangle = 2, dlogtt_circle = 3 };

// ---- data source and layer query -------------------------------------------------------

class TGClass_LogLayerSingleQuery : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LogLayerSingleQuery, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, QueryField), (String, 2, QueryDefinition), (Child, 3, QuerySign, TGClass_GraphicSign, 1))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 38; }
  quint16 GetClassChangeMsg() override { return 203; }

 protected:
  TGClass_LogLayerSingleQuery() = default;
};

class TGClass_LogLayerQueryOperation : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LogLayerQueryOperation, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, OperationType, TLayerQueryOperationType, dloglct_classification),
                    (String, 2, OperationFile), (Int16, 3, OperationID),
                    (Child, 4, OperationParams, TGClass_InputPropertiesValues),
                    (Child, 5, GeothermicOptions, TGClass_LogLayerQueryGeothermic))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 37; }
  quint16 GetClassChangeMsg() override { return 203; }
  // Unless the operation is geothermic its parameters are emptied before it is written: no
  // stale geothermic values are stored with another operation.
  void BeforeTGStore() override;
  // OperationFile with the root macro expanded.
  QString GetOperationFileName() const;
  // For a geothermic operation: the parameters prepared from the input properties of the
  // geothermic definition OperationID of the operation's layer query (values without a
  // configuration removed); a file that cannot be loaded or a missing definition leaves them.
  void PrepareOperationParams();
  // Parameters and geothermic options only for a geothermic operation.
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_LogLayerQueryOperation() = default;
};

class TGClass_LogLayerQuery : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LogLayerQuery, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, LayerQueryType, TLayerQueryType, dloglqt_operation),
                    (Child, 2, LayerQueryOperation, TGClass_LogLayerQueryOperation),
                    (Child, 3, LayerSingleQuery, TGClass_LogLayerSingleQuery))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 22; }
  quint16 GetClassChangeMsg() override { return 203; }
  // The single condition with its sign, or the operation with its children.
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_LogLayerQuery() = default;
};

class TGClass_LogDataSource : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LogDataSource, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, DataSource), (Enum, 2, SignSourceType, TSignSourceType, dlogsst_data),
                    (Child, 3, LayerQuery, TGClass_LogLayerQuery), (Word16, 4, MFrameObjIndex, 1),
                    (String, 5, DocumentSource))
 public:
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 25; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  // The layer query only while the signs come from it.
  void TreeViewUI_CreateChildNodes() override;
  // A data source beginning with ">DOC" (exactly so) makes the log a document column.
  bool BuildFromDocuments() const { return DataSource().startsWith(QLatin1String(">DOC")); }

 protected:
  TGClass_LogDataSource() = default;
};

// ---- main layers -----------------------------------------------------------------------

class TGClass_LayerSign : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LayerSign, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, SignType, TLayerSignType, dlogst_auto))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 45; }
  quint16 GetClassChangeMsg() override { return 203; }

 protected:
  TGClass_LayerSign() = default;
};

class TGClass_LayerSignLevel : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LayerSignLevel, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, LevelType, TSignLevelType, dlogsl_unique), (Byte, 2, MergedLevel),
                    (Byte, 3, BackColorLevel), (Byte, 4, SignLevel))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 46; }
  quint16 GetClassChangeMsg() override { return 203; }

 protected:
  TGClass_LayerSignLevel() = default;
};

class TGClass_LayerBorders : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LayerBorders, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Boundaries, TGClass_Line), (Child, 2, Sides, TGClass_Line))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 31; }
  quint16 GetClassChangeMsg() override { return 201; }

 protected:
  TGClass_LayerBorders() = default;
};

class TGClass_MainLayers : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MainLayers, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, DrawMainLayers, true), (Bool, 2, DrawColors, true), (Bool, 3, Transparent),
                    (Byte, 4, SignPenWidth), (Child, 5, LayerSign, TGClass_LayerSign),
                    (Child, 6, LayerSignLevel, TGClass_LayerSignLevel), (Child, 7, LayerBorders, TGClass_LayerBorders))
 public:
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 43; }
  quint16 GetClassChangeMsg() override { return 201; }
  // Sign, sign levels and outline only while the main layers are drawn.
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_MainLayers() = default;
};

// ---- sub-layer families ----------------------------------------------------------------

// An area column of a family (properties 1 DrawLayers, 2 LayerSignLevel, 3 LayerBorders,
// 4 XOffset): a new one gets its borders' styles (sides, boundaries) from the family; a
// loaded one keeps what was stored. Each family declares the rows itself, so that its
// exchange forms hold them.
class TGClass_SubLayersAreaBase : public TG_Quarlo {
  QUARLO_ABSTRACT_CLASS(TGClass_SubLayersAreaBase, TG_Quarlo)
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 63; }
  quint16 GetClassChangeMsg() override { return 203; }
  bool AreaDrawLayers() const { return GetPVBoolean(1); }
  TGClass_LayerSignLevel* AreaSignLevel() const;
  TGClass_LayerBorders* AreaLayerBorders() const;
  qint32 AreaXOffset() const { return GetPVInt16(4); }

 protected:
  TGClass_SubLayersAreaBase() = default;
  // The family's rows declared by ADeclare, the new borders given their styles.
  void InitAreaProperties(quint8 ASidesStyle, quint8 ABoundariesStyle, const std::function<void()>& ADeclare);
};

#define QUARLO_SUBLAYER_AREA_CLASS(Cls, SidesStyle, BoundariesStyle)                                         \
  class Cls : public TGClass_SubLayersAreaBase {                                                           \
    QUARLO_CLASS(Cls, TGClass_SubLayersAreaBase)                                                           \
    QUARLO_PROPERTY_DECLS((Bool, 1, DrawLayers, true), (Child, 2, LayerSignLevel, TGClass_LayerSignLevel, 1), \
                          (Child, 3, LayerBorders, TGClass_LayerBorders, 2), (Int16, 4, XOffset))           \
   public:                                                                                                 \
    void InitProperties() override {                                                                       \
      InitAreaProperties(SidesStyle, BoundariesStyle, [this] { InitDeclaredProperties(); });               \
    }                                                                                                      \
                                                                                                           \
   protected:                                                                                              \
    Cls() = default;                                                                                       \
  };

QUARLO_SUBLAYER_AREA_CLASS(TGClass_SubLayersRAVOLayers, 0, 1)
QUARLO_SUBLAYER_AREA_CLASS(TGClass_SubLayersQ1Layers, 1, 0)
QUARLO_SUBLAYER_AREA_CLASS(TGClass_SubLayersQ3Layers, 0, 0)
QUARLO_SUBLAYER_AREA_CLASS(TGClass_SubLayersR1Layers, 0, 0)
QUARLO_SUBLAYER_AREA_CLASS(TGClass_SubLayersZ1Layers, 0, 1)

// The symbols of a family's components (properties 1 DrawSymbols, 2 SymbolSignOutLine,
// 3 XWide, 4 YWide, 5 XOffset): a new sign outline is prepared as a symbol outline.
class TGClass_SubLayersSymbolsBase : public TG_Quarlo {
  QUARLO_ABSTRACT_CLASS(TGClass_SubLayersSymbolsBase, TG_Quarlo)
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 19; }
  quint16 GetClassChangeMsg() override { return 201; }
  bool SymbolsDrawn() const { return GetPVBoolean(1); }
  TGClass_SignOutLine* SymbolsSignOutLine() const;
  qint32 SymbolXWide() const { return GetPVInt16(3); }
  qint32 SymbolYWide() const { return GetPVInt16(4); }
  qint32 SymbolXOffset() const { return GetPVInt16(5); }
  // The editing tree shows the symbols' sign outline.
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_SubLayersSymbolsBase() = default;
  void InitSymbolProperties(const std::function<void()>& ADeclare);
};

#define QUARLO_SUBLAYER_SYMBOLS_CLASS(Cls, XOffsetDefault)                                                     \
  class Cls : public TGClass_SubLayersSymbolsBase {                                                          \
    QUARLO_CLASS(Cls, TGClass_SubLayersSymbolsBase)                                                          \
    QUARLO_PROPERTY_DECLS((Bool, 1, DrawSymbols, true), (Child, 2, SymbolSignOutLine, TGClass_SignOutLine),  \
                          (Int16, 3, XWide, 40), (Int16, 4, YWide, 40), (Int16, 5, XOffset, XOffsetDefault)) \
   public:                                                                                                   \
    void InitProperties() override {                                                                         \
      InitSymbolProperties([this] { InitDeclaredProperties(); });                                            \
    }                                                                                                        \
                                                                                                             \
   protected:                                                                                                \
    Cls() = default;                                                                                         \
  };

QUARLO_SUBLAYER_SYMBOLS_CLASS(TGClass_SubLayersRAVOSymbols, 80)
QUARLO_SUBLAYER_SYMBOLS_CLASS(TGClass_SubLayersZ1Symbols, 0)

class TGClass_SubLayersRAVO : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SubLayersRAVO, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, SubLayersRAVOSymbols, TGClass_SubLayersRAVOSymbols, 1),
                    (Child, 2, SubLayersRAVOLayers, TGClass_SubLayersRAVOLayers, 2))
 protected:
  TGClass_SubLayersRAVO() = default;
};

class TGClass_SubLayersBISBAYParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SubLayersBISBAYParams, TG_Quarlo)
  QUARLO_PROPERTIES((Byte, 1, MaxAnzahl, 3), (Byte, 2, MinProzent, 10), (Word16, 3, MinBlockHeight, 200))
 public:
  QString GetUserClassName() override;
  quint16 GetClassChangeMsg() override { return 203; }

 protected:
  TGClass_SubLayersBISBAYParams() = default;
};

// Line types of interbedding: a new line gets the style of its row.
class TGClass_SubLayersBISBAYLines : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SubLayersBISBAYLines, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Child, 1, Wechselfolge, TGClass_Line), (Child, 2, Abfolge, TGClass_Line),
                        (Child, 3, Mischgestein, TGClass_Line))
 public:
  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 87; }
  quint16 GetClassChangeMsg() override { return 201; }

 protected:
  TGClass_SubLayersBISBAYLines() = default;
};

class TGClass_SubLayersBISBAY : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SubLayersBISBAY, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, SubLayersBISBAYParams, TGClass_SubLayersBISBAYParams),
                    (Child, 2, SubLayersBISBAYLines, TGClass_SubLayersBISBAYLines, 1))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 70; }
  quint16 GetClassChangeMsg() override { return 203; }

 protected:
  TGClass_SubLayersBISBAY() = default;
};

class TGClass_SubLayersQ1InterbeddingParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SubLayersQ1InterbeddingParams, TG_Quarlo)
  QUARLO_PROPERTIES((Byte, 1, MaxAnzahl, 3), (Word16, 2, MinBlockHeight, 200))
 public:
  QString GetUserClassName() override;
  quint16 GetClassChangeMsg() override { return 203; }

 protected:
  TGClass_SubLayersQ1InterbeddingParams() = default;
};

class TGClass_SubLayersQ1InterbeddingLines : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SubLayersQ1InterbeddingLines, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Child, 1, Wechselfolge, TGClass_Line))
 public:
  void InitProperties() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 87; }
  quint16 GetClassChangeMsg() override { return 201; }

 protected:
  TGClass_SubLayersQ1InterbeddingLines() = default;
};

class TGClass_SubLayersQ1Interbedding : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SubLayersQ1Interbedding, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, SubLayersQ1InterbeddingParams, TGClass_SubLayersQ1InterbeddingParams),
                    (Child, 2, SubLayersQ1InterbeddingLines, TGClass_SubLayersQ1InterbeddingLines, 1))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 180; }
  quint16 GetClassChangeMsg() override { return 203; }

 protected:
  TGClass_SubLayersQ1Interbedding() = default;
};

class TGClass_SubLayersQ1 : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SubLayersQ1, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, SubLayersQ1Layers, TGClass_SubLayersQ1Layers),
                    (Child, 2, SubLayersQ1Interbedding, TGClass_SubLayersQ1Interbedding))
 protected:
  TGClass_SubLayersQ1() = default;
};
class TGClass_SubLayersQ3 : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SubLayersQ3, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, SubLayersQ3Layers, TGClass_SubLayersQ3Layers, 1))
 protected:
  TGClass_SubLayersQ3() = default;
};
class TGClass_SubLayersR1 : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SubLayersR1, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, SubLayersR1Layers, TGClass_SubLayersR1Layers))
 protected:
  TGClass_SubLayersR1() = default;
};
class TGClass_SubLayersZ1 : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SubLayersZ1, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, SubLayersZ1Symbols, TGClass_SubLayersZ1Symbols, 1),
                    (Child, 2, SubLayersZ1Layers, TGClass_SubLayersZ1Layers, 2))
 protected:
  TGClass_SubLayersZ1() = default;
};

// The sub-layer settings of every family and the configuration type that says which one
// applies. The log reads them only through the selectors.
class TGClass_SubLayers : public TG_Quarlo {
  QUARLO_CLASS(TGClass_SubLayers, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, DrawSubLayers), (Enum, 2, ConfigType, TSubLayerConfigType, slcft_empty),
                    (Child, 3, SubLayersRAVO, TGClass_SubLayersRAVO),
                    (Child, 4, SubLayersBISBAY, TGClass_SubLayersBISBAY),
                    (Child, 5, SubLayersQ1, TGClass_SubLayersQ1), (Child, 6, SubLayersQ3, TGClass_SubLayersQ3),
                    (Child, 7, SubLayersR1, TGClass_SubLayersR1), (Child, 8, SubLayersZ1, TGClass_SubLayersZ1))
 public:
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 44; }
  quint16 GetClassChangeMsg() override { return 203; }
  // The editing tree shows the settings of the family of ConfigType: the Q1 interbedding always,
  // everything else only while the sub-layers are drawn.
  void TreeViewUI_CreateChildNodes() override;

  // The area column and the symbols of the family of ConfigType; nullptr when it has none.
  TGClass_SubLayersAreaBase* AreaColumn() const;
  TGClass_SubLayersSymbolsBase* Symbols() const;
  bool GetDrawAreaComponents() const;
  qint32 GetAreaXOffset() const;
  TGClass_LayerBorders* GetAreaLayerBorders() const;
  bool GetDrawSymbolComponents() const;
  TGClass_SignOutLine* GetSymbolSignOutLine() const;
  qint32 GetSymbolXOffset() const;
  qint32 GetSymbolXWide() const;
  qint32 GetSymbolYWide() const;

  void SetConfigTypeByDesc(const QString& ADesc) { SetConfigType(SubLayerConfigTypeOfCode(ADesc)); }
  TSubLayerConfigType GetConfigTypeByDesc(const QString& ADesc) {
    SetConfigTypeByDesc(ADesc);
    return ConfigType();
  }
  // Appends an empty line and "name [code]" for each code of the selection order that the
  // system's object-type definitions hold; the index of the last line of the current type,
  // 0 when none.
  qint32 GetConfigTypeList(TStringList& AList) const;

 protected:
  TGClass_SubLayers() = default;
};

// ---- column and graphic options --------------------------------------------------------

class TGClass_LogLayers : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LogLayers, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, DrawLayers, true), (Byte, 2, LogTRC), (Bool, 3, LogWidthAuto, true),
                    (Int16, 4, LogWidth, 100), (Child, 5, MainLayers, TGClass_MainLayers),
                    (Child, 6, SubLayers, TGClass_SubLayers))
 public:
  void InitHelp() override { SetHelpClassID(3043); }
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 28; }
  quint16 GetClassChangeMsg() override { return 203; }
  // The main layers and the sub-layers, only while the layer column is drawn.
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_LogLayers() = default;
};

class TGClass_LogBorhole : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LogBorhole, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, LogLayers, TGClass_LogLayers, 1))
 public:
  QString GetUserClassName() override;
  quint16 GetClassChangeMsg() override { return 203; }

 protected:
  TGClass_LogBorhole() = default;
};

class TGClass_LogPlasticity : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LogPlasticity, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, DrawPlasticity, true), (Child, 2, LineType, TGClass_Line), (Bool, 3, ShowInLegend, true))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 40; }
  quint16 GetClassChangeMsg() override { return 201; }

 protected:
  TGClass_LogPlasticity() = default;
};

class TGClass_LogLines : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LogLines, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, DrawLines), (Child, 2, CenterLine, TGClass_Line), (Child, 3, BottomLine, TGClass_Line))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 39; }
  quint16 GetClassChangeMsg() override { return 201; }

 protected:
  TGClass_LogLines() = default;
};

class TGClass_LogFilters : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LogFilters, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, DrawFilters))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 41; }
  quint16 GetClassChangeMsg() override { return 201; }

 protected:
  TGClass_LogFilters() = default;
};

class TGClass_LogSpecialElements : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LogSpecialElements, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, LogPlasticity, TGClass_LogPlasticity, 1), (Child, 2, LogLines, TGClass_LogLines, 2),
                    (Child, 3, LogFilters, TGClass_LogFilters, 3))
 public:
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 42; }
  quint16 GetClassChangeMsg() override { return 201; }

 protected:
  TGClass_LogSpecialElements() = default;
};

class TGClass_LogTable : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LogTable, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, TableType, TLogTableType, dlogtt_table), (Child, 2, Boundaries, TGClass_Line),
                    (Child, 3, Sides, TGClass_Line), (Child, 4, Ticks, TGClass_Line),
                    (Child, 5, SignOutLine, TGClass_SignOutLine))
 public:
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 71; }
  quint16 GetClassChangeMsg() override { return 202; }
  // The fill and outline for the framed kinds, the boundaries, sides and ticks for a table.
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_LogTable() = default;
};

class TGClass_LogGraphic : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LogGraphic, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, DrawType, TLogDrawType, dlogdt_Borhole), (Child, 2, LogBorhole, TGClass_LogBorhole),
                    (Child, 3, LogSpecialElements, TGClass_LogSpecialElements), (Child, 4, LogTable, TGClass_LogTable))
 public:
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 27; }
  quint16 GetClassChangeMsg() override { return 211; }
  // A table its table node only; a column its layer column and its special elements.
  void TreeViewUI_CreateChildNodes() override;
  TGClass_LogLayers* LogLayers() const { return LogBorhole()->LogLayers(); }
  TGClass_MainLayers* MainLayers() const { return LogLayers()->MainLayers(); }
  TGClass_SubLayers* SubLayers() const { return LogLayers()->SubLayers(); }

 protected:
  TGClass_LogGraphic() = default;
};

// ---- texts ----------------------------------------------------------------------------

class TGClass_LogTextOptions : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LogTextOptions, TG_Quarlo)
  QUARLO_PROPERTIES((Byte, 1, TextTRC), (Bool, 2, DrawDepth, true), (Bool, 3, AbsoluteDepth),
                    (Bool, 4, DrawData, true), (Bool, 5, DepthRelatedComponents), (Byte, 6, TextAlignTRC),
                    (Child, 7, TextTicks, TGClass_Line), (Bool, 8, TextOnLayerBottomOnly), (Bool, 9, UseObjectAngle),
                    (Bool, 10, SetDecimals), (Byte, 11, Decimals, 2))
 protected:
  TGClass_LogTextOptions() = default;
};

class TGClass_LogTextMacro : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LogTextMacro, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, TextType, TWB_WhatText, TWB_WhatText::Klartext), (Plain(String), 2, TextMacro),
                    (Bool, 3, IgnoreBackSlashInDBFields), (Bool, 4, Reduce), (Bool, 5, IgnoreUnknownFields),
                    (Child, 6, TextMacro_LocalizeStrings, TGClass_LocalizeStrings, 1))
 public:
  // A macro stored without languages becomes the macro of the user-interface language.
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 50; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  // Property 2, replaced by the text of the user-interface language when the localised
  // texts hold any.
  QString GetTextMacro() const;
  // Property 2 and the text of the user-interface language (removed for an empty value).
  void SetTextMacro(const QString& AValue);
  // The option word of the macro expansion: 1, bit 1 for backslashes, 256 for unknown fields.
  quint32 MacroOptions() const;

 protected:
  TGClass_LogTextMacro() = default;
};

class TGClass_LogText : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LogText, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, LogTextOptions, TGClass_LogTextOptions),
                    (Child, 2, LogTextMacro, TGClass_LogTextMacro, 1), (Child, 3, Schriftart, TGClass_Font, 2))
 public:
  void InitHelp() override;
  // A macro read as 8-bit text under a Russian font is decoded as Cyrillic.
  void AfterInitClass() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 21; }
  quint16 GetClassChangeMsg() override { return 203; }
  // The macro, the font and the tag line of the options, in this order.
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_LogText() = default;
};

// ---- document pictures -----------------------------------------------------------------

// The most pixels a page image of a picture log holds.
inline constexpr double kMaxPageImagePixels = 150000000.0;

class TGClass_LogBoreholeDocumentsHeader : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LogBoreholeDocumentsHeader, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, DrawHeader), (Bool, 2, RepeatHeader, true), (Bool, 3, UserSelection),
                    (Int32, 4, PosTop), (Int32, 5, PosBottom))
 public:
  void InitRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 188; }
  qint32 Pixel = 0;

 protected:
  TGClass_LogBoreholeDocumentsHeader() = default;
};

class TGClass_LogBoreholeDocuments : public TG_Quarlo {
  QUARLO_CLASS(TGClass_LogBoreholeDocuments, TG_Quarlo)
  QUARLO_PROPERTIES((Bool, 1, MaxWidthScale), (Bool, 2, DisplayStatic), (Int32, 3, PosLeft), (Int32, 4, PosRight),
                    (Child, 5, LogBoreholeDocumentsHeader, TGClass_LogBoreholeDocumentsHeader, 1),
                    (Int32, 6, CutLeft), (Enum, 7, Align, FitType, LeftLower),
                    (Child, 8, SignOutLine, TGClass_SignOutLine, 2), (Bool, 9, AlignFull))
 public:
  void InitRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 47; }
  void InitHelp() override;
  // The header, then the outline line of the frame round the column.
  void TreeViewUI_CreateChildNodes() override;

  // The useful columns of a picture ImageWidth wide; a PixRight of 0 becomes the width.
  void GetLeftRight(TADCPicLogInfo& AInfo, qint32& Left, qint32& Right, qint32 ImageWidth) const;
  // The horizontal part of a destination whose Top and Bottom are set (Ratio: height per
  // width of the source).
  void FitHorizontal(TIntRect& Rect, qint32 MainWidth, qint32 TempWidth, double Ratio) const;
  // Top and Bottom of a destination from the overlap of the picture with the page.
  static void FitVertical(TIntRect& Rect, const TADCPicLogInfo& AInfo, qint32 MainHeight, double BegPage,
                          double EndPage);
  // The source rows of a picture H rows high for its overlap with the page (FillImage's
  // rule): false when the page has no depth range or the calibration none.
  static bool SourceRows(const TADCPicLogInfo& AInfo, qint32 H, qint32& Y1, qint32& Y2);
  // The size of a page image for the widest picture (W x H pixels) over BegPage-EndPage,
  // kept within kMaxPageImagePixels; false when the calibration gives no size.
  bool PageImageSize(TADCPicLogInfo& AInfo, qint32 W, qint32 H, double BegPage, double EndPage, qint32& AWidth,
                     qint32& AHeight) const;
  // Paints the part of ADC's picture that overlaps the page [BegPage, EndPage] (its OverFrom
  // to OverTo) into AMainImage; nothing for a page without depth range, a document without
  // picture or calibration, or a cut of less than a pixel. The source rows and columns are
  // kept within the picture.
  void FillImage(TGClass_DocumentItem& ADC, QImage& AMainImage, double BegPage, double EndPage) const;
  // Builds the header picture of APages (created when missing) from the header strip of
  // AFirst, AMainImageWidth wide and scaled like the picture on the page; nothing without a
  // first picture, a strip of no height or a cut that leaves less than a row.
  void AddHeader(TGClass_DocumentItem* AFirst, TADCPictureLogPages& APages, qint32 AMainImageWidth,
                 qint32 AMainImageHeight, double BegPage, double EndPage) const;

  TIntRect PageRect, FrameRect;
  qint32 DisplayWidth = 0, NewLeft = 0, MaxCutLeft = 0;

 protected:
  TGClass_LogBoreholeDocuments() = default;
};

// ---- the root --------------------------------------------------------------------------

// All parameters of one borehole log. Property 1 is not used (the stored gap stays).
class TGClass_Log : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Log, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 2, LogDataSource, TGClass_LogDataSource), (Child, 3, LogGraphic, TGClass_LogGraphic),
                    (Child, 4, LogText, TGClass_LogText),
                    (Child, 5, LogBoreholeDocuments, TGClass_LogBoreholeDocuments))
 public:
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 33; }
  quint16 GetClassChangeMsg() override { return 203; }
  // Loads the sign and symbol libraries of the log's sign standard; never raises.
  void LoadSgnSymTabs();
  // The scale parameters of the log's frame first, then the data source, then the document
  // settings of a picture log or the graphic options and texts.
  void TreeViewUI_CreateChildNodes() override;

 protected:
  TGClass_Log() = default;
};
