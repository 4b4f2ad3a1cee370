#pragma once
// Where a borehole log gets its run-time pictures and the facts of its layer table: a
// narrow interface over the object graphics service of the loaded location. The program
// uses the service (LogPicturesFromObjectGraphics); tests install a double that hands out
// prepared picture lists.

#include <QString>

#include "objects/TG_GroundwaterPictures.h"
#include "objecttypes/SV_GraphicPics.h"
#include "base/StringList.h"
#include "objecttypes/TG_DictionaryTranslate.h"

class TGClass_GraphicElementar;
class TGClass_LoadedQuarloObject;
struct TADCGraphicADCs;
class TGClass_Piezometers;
class TGClass_QuarloTree;
class TGClass_Table;
class TGClass_WellTableText;
class TGClass_WellText;

// What the log needs to know of the layer table of a data source.
struct TLogTableInfo {
  bool Found = false;         // the object has the table structure
  qint32 Standard = 0;        // the table standard (translation type)
  bool NullBased = false;     // layers counted from a zero boundary
  qint32 DepthDecimals = 2;   // display decimals of the depth-to field
  QString DepthUnit;          // unit symbol of the depth-to field; empty: "m"
  double MaxDepth = 0;        // greatest depth of the table's layers
};

// What a sample column needs to know of the object's sample table.
struct TSampleTableInfo {
  bool Found = false;        // the object has a sample table
  qint32 SampleStandard = 0; // the object's sample standard
  QString DefaultMacro;      // the default sample text macro; empty without a sample table
  QString DepthUnit;         // unit symbol of the depth-to field; empty: "m"
  double MaxDepth = 0;       // greatest depth of the sample table
};

// What a sample column asks the object graphics to build its pictures from.
struct TSamplePictureRequest {
  quint8 SignTRC = 0;
  quint8 TextTRC = 0;
  QString UnitSystem;
  double From = 0, To = 0;
  double AngleFactor = 1;
  bool AutoRange = true;
  QString SymbolField;
  QString Macro;
  QString Kinds;
  QString KindField;
  bool KindsExcluded = false;
  QString Selection;
  QString BeginField = QStringLiteral("INVZBEG");
  QString EndField = QStringLiteral("INVZEND");
};

// What a groundwater column learns of its location besides the levels.
struct TGroundwaterSourceInfo {
  qint32 DetectedStandard = 0;  // the symbol standard the groundwater calculation reports; 0: none
  qint32 OwnStandard = 0;       // the location's own symbol standard
  double Elevation = 0;         // the location's elevation
};

// What a well design column learns of its location besides the well's drawing elements.
struct TWellSourceInfo {
  qint32 WellStandard = 0;  // the location's well-design symbol standard
  bool HasVersions = false; // the location keeps well versions
  double Elevation = 0;     // the location's elevation
  QString DepthUnit;        // unit symbol of the depth-to field of the well table; empty: "m"
  QString WidthUnit;        // unit symbol of its width field; empty: "mm"
  QString VersionName;      // display name of the asked version description; empty: none
};

// The fields a log's parameter tree offers: those of the object's type for texts from a
// layer query or for a picture log, else those of the layer table.
enum class TLogParameterSource : quint8 { QueryTexts, PictureLog, LayerTable };

// The component computation a standard uses.
enum class TLogComponentKind : quint8 { RAVO_Z1, Q1 };

class IQuarloLogPictures {
 public:
  virtual ~IQuarloLogPictures() = default;
  virtual QString ObjectType(TGClass_LoadedQuarloObject& AObject) = 0;
  virtual TLogTableInfo TableInfo(TGClass_LoadedQuarloObject& AObject, const QString& ATableDesc,
                                  const QString& ADataSourceDesc, const QString& AUnitSystem) = 0;
  // The default layer macro of the table for a standard and a kind of text.
  virtual QString DefaultMacro(TGClass_LoadedQuarloObject& AObject, const QString& ATableDesc,
                               const QString& ADataSourceDesc, qint32 ATextTRC, TWB_WhatText AType) = 0;
  // The layer pictures of the data source in the list's range; true when any was made.
  virtual bool LayerPictures(TGClass_LoadedQuarloObject& AObject, const QString& ADataSourceDesc,
                             SV_GraphicPics::TSVO_LayerPics& APics) = 0;
  virtual bool ComponentPictures(TGClass_LoadedQuarloObject& AObject, const QString& ADataSourceDesc,
                                 TLogComponentKind AKind, const QString& AComponentField,
                                 SV_GraphicPics::TSVO_ComponentPics& APics) = 0;
  // The macro expanded per layer into ATexts (and the depth-related component texts into
  // ASubTexts when given).
  virtual void LayerTexts(TGClass_LoadedQuarloObject& AObject, const QString& ADataSourceDesc, qint32 ATextTRC,
                          const QString& AUnitSystem, double AFrom, double ATo, bool AAutoRange, quint32 AOptions,
                          const QString& AMacro, double AAngleFactor, SV_GraphicPics::TSVO_LayerTexts& ATexts,
                          SV_GraphicPics::TSVO_SubLayerTexts* ASubTexts) = 0;
  // The layer texts of a layer-query operation (generalisation, profile type, geothermic):
  // AMacro expanded with each layer picture's query result; false when there are none.
  virtual bool QueryLayerTexts(TGClass_LoadedQuarloObject& AObject, const QString& AMacro,
                               const SV_GraphicPics::TSVO_LayerPics& APics,
                               SV_GraphicPics::TSVO_LayerTexts& ATexts) = 0;
  // The filter sections of the object's first well set.
  virtual bool FilterPictures(TGClass_LoadedQuarloObject& AObject, quint8 ASignTRC,
                              SV_GraphicPics::TSVO_WellPics& APics) = 0;

  // --- a log whose signs come from a layer query (a source without layers answers nothing)
  // The layer table of descriptor ATableDesc the query runs over; nullptr when the object has
  // none.
  virtual TGClass_Table* LayerQueryTable(TGClass_LoadedQuarloObject& AObject, const QString& ATableDesc);
  // Fills AResult (empty) from the object's ground description for the data source
  // ADataSourceDesc: the layers a query runs over when ASource is a ground-description table.
  virtual void GroundDescriptionTable(TGClass_LoadedQuarloObject& AObject, const QString& ADataSourceDesc,
                                      TGClass_Table& ASource, TGClass_Table& AResult);
  // What a layer query run needs to know of the object for the layer table ATableDesc.
  virtual TQuarloObjectLayerQueryInfo LayerQueryInfo(TGClass_LoadedQuarloObject& AObject, const QString& ATableDesc);

  // --- the other columns beside a log (a source without them answers nothing)
  virtual TSampleTableInfo SampleTableInfo(TGClass_LoadedQuarloObject& AObject, const QString& AUnitSystem);
  // 0: pictures made; -1: samples selected but none in the range; -2: no sample table, no
  // such depth field or no sample selected.
  virtual qint32 SamplePictures(TGClass_LoadedQuarloObject& AObject, const TSamplePictureRequest& ARequest,
                                SV_GraphicPics::TSVO_SamplePics& APics);
  // The symbols of one symbol-log group per layer (or component); true when any was made.
  virtual bool SymbolLogPictures(TGClass_LoadedQuarloObject& AObject, const QString& ADataSourceDesc,
                                 qint32 AGroupCode, bool AUseComponentData, qint32 ALanguage,
                                 SV_GraphicPics::TQOG_SymbolLogPictures& APics);
  // The groundwater levels of the data source (a layer table, a groundwater calculation or a
  // general-data field between two "$"); true when the source was found. AInfo is filled
  // in either case.
  virtual bool GroundwaterPictures(TGClass_LoadedQuarloObject& AObject, const QString& ADataSourceDesc,
                                   SV_GraphicPics::TSVO_GWaterPics& APics, TGroundwaterSourceInfo& AInfo);
  // The well of the location: its facts (the version description AVersionDesc named) and
  // the drawing elements of one version.
  virtual TWellSourceInfo WellInfo(TGClass_LoadedQuarloObject& AObject, const QString& AVersionDesc,
                                   const QString& AUnitSystem);
  virtual void WellPictures(TGClass_LoadedQuarloObject& AObject, qint32 AVersion,
                            SV_GraphicPics::TSVO_DrawWellElements& AElements, const TGClass_Piezometers* APiezometers,
                            const TGClass_WellText* AWellText, double AAngleFactor, const QString& AUnitSystem);
  // Writes the default text macro of a well table text for the standard ATextTRC.
  virtual void WellDefaultMacro(TGClass_LoadedQuarloObject& AObject, quint8 ATextTRC, TGClass_WellTableText& AText);

  // --- a picture log: the image documents of the object that ADocumentSource (a general-data
  // macro) selects, with their prepared pictures and depth calibrations, into ADocuments, for
  // the element AElement (whose documents cache and database they come through).
  virtual void PictureLogDocuments(TGClass_GraphicElementar& AElement, TGClass_LoadedQuarloObject& AObject,
                                   const QString& ADocumentSource, const QString& AUnitSystem,
                                   TADCGraphicADCs& ADocuments);

  // --- what the log's property frames ask of the object (a source without them answers nothing)
  // The object's layer tables as list entries ("image<TAB>name").
  virtual void LayerTableEntries(TGClass_LoadedQuarloObject& AObject, TStrings& AList);
  // The display name of the object's table of descriptor ATableDesc; empty when it has none.
  virtual QString TableDisplayName(TGClass_LoadedQuarloObject& AObject, const QString& ATableDesc);
  // The object's tables of table type ATableType as list entries with their images.
  virtual void TableEntriesOfType(TGClass_LoadedQuarloObject& AObject, qint32 ATableType, TStrings& AList);
  // Whether the object's type has a table of table type ATableType.
  virtual bool HasTableOfType(TGClass_LoadedQuarloObject& AObject, qint32 ATableType);
  // The version name of the layer data source ADataSourceDesc; empty when it has none.
  virtual QString LayerVersionName(TGClass_LoadedQuarloObject& AObject, const QString& ADataSourceDesc);
  // Adds the fields of the object's table of table type ATableType to ATree (the fields a
  // well table text or a sample text offers), with the location variables when asked.
  virtual void AddTableTypeParameters(TGClass_LoadedQuarloObject& AObject, qint32 ATableType,
                                      TGClass_QuarloTree* ATree, bool AWithLocationVariables);
  // Adds the fields of ASource (for the layer table: of descriptor ATableDesc) to ATree.
  virtual void AddParameters(TGClass_LoadedQuarloObject& AObject, TLogParameterSource ASource,
                             const QString& ATableDesc, TGClass_QuarloTree* ATree);
};

// The service of the program: the object graphics of the loaded object.
IQuarloLogPictures& LogPicturesFromObjectGraphics();
// The pictures the logs use; the object graphics unless a test installed another (not
// owned; nullptr restores the service).
IQuarloLogPictures& LogPictures();
void SetLogPictures(IQuarloLogPictures* APictures);
