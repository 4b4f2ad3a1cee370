#pragma once
// The object graphics service: prepares one loaded location object for the graphic elements
// that draw it. It keeps nothing between calls; each operation enriches the object it is
// given (general-data fields, tables) or fills a picture list the calling element owns:
// project information and class data, layer texts, layer fill pictures and the composed
// layer sign, symbol logs, well construction, samples and data sequences.

#include <QString>
#include <QStringList>
#include <functional>

#include "base/SignRecords.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objecttypes/SV_GraphicPics.h"
#include "objecttypes/TG_DictionaryTranslate.h"
#include "tables/TG_FieldDefs.h"

class TGClass_Database;
class TGClass_VIRAGeothermic;
class TGClass_Piezometers;
class TGClass_QuarloObject;
class TGClass_Record;
class TGClass_Table;
class TGClass_TableStructure;
class TGClass_UGL_Borehole;
class TGClass_WellTableText;
class TGClass_WellText;
class TLTO_CalculatedLocTypeVars;
class TWBO_GAnteile;

// The map model's answer at a point: the value of a field of a GIS file (empty field: its
// first field) at the point; false when the file has none there. Installed by the map
// library; without one no unit and no terrain elevation is found.
class IGeothermicSite {
 public:
  virtual ~IGeothermicSite() = default;
  virtual bool ValueAt(const QString& AFile, const QString& AField, double X, double Y, double& AValue) = 0;
};
void SetGeothermicSite(IGeothermicSite* ASite);  // not owned
IGeothermicSite* GeothermicSite();

// Where the geothermal search finds its candidates: the search query of a table ("LOC_" +
// search table, without prefix), the loading of one candidate, and the check of table and
// field names against the object type. FromDatabase reads and loads through the database.
struct TGeothermicCandidates {
  std::function<void(const QString& ATable, const QString& AFields, const QString& AWhere, TGClass_Table& ADest)> Read;
  std::function<TQuarloPtr<TGClass_QuarloObject>(const QString& AProject, qint32 AObject)> Load;
  std::function<bool(const QString& AObjectType, const QString& ATable, const QString& AField)> HasTableField;
  static TGeothermicCandidates FromDatabase(TGClass_Database& ADatabase);
};

class TGClass_QuarloObjectGraphics : public TG_Quarlo {
  QUARLO_CLASS(TGClass_QuarloObjectGraphics, TG_Quarlo)
 public:
  static constexpr quint16 ClassID = 1041;

  // The fields "%Project_" + PRJ_ID, PRJ_NAME, PRJ_ALIAS, PRJ_USER, PRJ_DATE and those of the
  // project manager's further fields, added to the object type's general-data structure once
  // and filled; nothing when the project is not in the database's projects cache or the type
  // has no general data.
  void GENDATA_AddProjectInfo(TGClass_QuarloObject& AQuarloObject, TGClass_Database& ADatabase);
  // Every table's class data prepared for drawing in the unit system, and the table of the
  // object's project ("PRJMGR", or "PRJMGR_BraskE" with the extended project manager).
  void CLASSDATA_PrepareForGraphic(TGClass_QuarloObject& AQuarloObject, TGClass_Database& ADatabase,
                                   const QString& AUnitSystem);


  // ---- layer texts (TG_QuarloObjectGraphicsLayers.cpp)
  // The macro expanded for every layer of the data source that overlaps Von-Bis (every layer
  // with Auto); DataTable, when given, stands in for the object's own table. A stretch
  // between two "\u00A7" is expanded per component: into ResSubs when given, else joined into
  // the layer text.
  void LAYERS_CalculateMacro(TGClass_QuarloObject& AQuarloObject, TGClass_Table* DataTable, const QString& TabDesc,
                             qint32 TranslationID, const QString& AUnitSystem, double Von, double Bis, bool Auto,
                             TSVO_TransOpts TransOpts, const QString& Macro, double AngleFactor,
                             SV_GraphicPics::TSVO_LayerTexts& ResTxte, SV_GraphicPics::TSVO_SubLayerTexts* ResSubs);
  // One layer record with top AHG and bottom ALG: one layer text appended to AResTxte.
  void LAYERS_CalculateRecordMacro(TGClass_QuarloObject& AQuarloObject, TGClass_Table* ATable, TGClass_Record* AGRecord,
                                   double AHG, double ALG, const QString& AMacro, qint32 ATranslationID,
                                   const QString& AUnitSystem, TLTO_CalculatedLocTypeVars* ACalcVars,
                                   TSVO_TransOpts ATransOpts, SV_GraphicPics::TSVO_LayerTexts& AResTxte,
                                   SV_GraphicPics::TSVO_SubLayerTexts* AResSubs);
  // The expanded macro of one layer record, its component parts joined in.
  QString LAYERS_CalculateRecordMacro(TGClass_QuarloObject& AQuarloObject, TFieldUnitType AFieldUnitType,
                                      const QString& AUnitSystem, TGClass_Table* Table, TGClass_Record* GRecord,
                                      const QString& Macro, qint32 TranslationID, TSVO_TransOpts TransOpts);

  // ---- layer fill pictures and the layer sign (TG_QuarloObjectGraphicsSigns.cpp)
  // One picture per layer in the list's range (with DoMerge the back colours from the
  // BackColorLevel fill); true when the list holds a picture.
  bool LAYERS_CalculateMergedTablePictures(TGClass_QuarloObject& AQuarloObject, const QString& TabDesc,
                                           SV_GraphicPics::TSVO_LayerPics& ResDINPic);
  // The plotted components of first-generation layer descriptions; false for other types.
  bool LAYERS_ComponentsQ1(TGClass_QuarloObject& AQuarloObject, const QString& TabDesc,
                           SV_GraphicPics::TSVO_ComponentPics& ResCOMPic);
  // Symbol and layer components chosen by the graphic type of the code in LayerTypeField.
  bool LAYERS_ComponentsRAVO_Z1(TGClass_QuarloObject& AQuarloObject, const QString& TabDesc,
                                const QString& LayerTypeField, SV_GraphicPics::TSVO_ComponentPics& ResCOMPic);
  // The composed sign of one layer record: up to four main signs with their placements, six
  // sub-signs, four added hatch signs and the legend signs.
  static void LAYERS_ComposeLayerSign(const TGClass_QuarloObject& AQuarloObject, const TGClass_Record* ARecord,
                                      const TGClass_TableStructure* AStructure, qint32 ATRCDrv, qint32 ATextTRC,
                                      qint32 ALevel, TLayerSignType ABSDrawTrc, TLayerSign& ASign,
                                      TConsistencyRefs& AKonsistenz);
  // The composition itself, from the sign parts of a record (AIsHatchSign: whether a sign
  // number is a hatching of the standard's sign table).
  static void SIGN_ComposeFromParts(const TWBO_GAnteile& AParts, TLayerSignType ABSDrawTrc,
                                    const std::function<bool(qint32)>& AIsHatchSign, TLayerSign& ASign);

  // ---- symbol logs
  // The symbols of one symbol-log group, per layer and (with AUseComponentData) per component
  // with the gaps beside them; true when the list holds a picture.
  bool LAYERS_CalcSymbolLogPictures(TGClass_QuarloObject& AQuarloObject, const QString& ADataSourceDesc,
                                    qint32 ASymbolLogGroup, bool AUseComponentData,
                                    SV_GraphicPics::TQOG_SymbolLogPictures& ASymbolLogPictures, qint32 ASymbolLogTRC);

  // ---- well construction and samples (TG_QuarloObjectGraphicsWell.cpp)
  void WELL_CalcPictures(TGClass_QuarloObject& AQuarloObject, qint32 AWellVersion,
                         SV_GraphicPics::TSVO_DrawWellElements& ADrawWellElements,
                         const TGClass_Piezometers* APiezometersSettings, const TGClass_WellText* AWellText,
                         double AAngleFactor, const QString& AUnitSystem);
  bool WELL_CalcFILPics(TGClass_QuarloObject& AQuarloObject, qint32 AWellVersion, quint8 ATRCDrv,
                        SV_GraphicPics::TSVO_WellPics& ResFILPics);
  void WELL_CreateDefaultTranslations(TGClass_QuarloObject& AQuarloObject, quint8 ATRCDrv,
                                      TGClass_WellTableText& WellTableText);
  // 0: the list holds a picture; -1: samples were selected but none is drawn; -2: no sample
  // structure, no such depth field or no sample selected.
  qint32 SAMPLES_CalculatePictures(TGClass_QuarloObject& AQuarloObject, quint8 ATRCDrv, quint8 TRCTx,
                                   const QString& AUnitSystem, double Von, double Bis, double Angle, bool Auto,
                                   const QString& SymbolField, const QString& Macro, const QString& PBArten,
                                   const QString& PBArtenField, bool PBArtenAsExcl, const QString& OptionalSelection,
                                   SV_GraphicPics::TSVO_SamplePics& ResPRBPic, const QString& SampleBegField,
                                   const QString& SampleEndField);

  // ---- data sequences (TG_QuarloObjectGraphicsDataSeq.cpp)
  // The data sequence of that name (all for an empty name) loaded once.
  void DATASEQ_CheckLoadData(TGClass_QuarloObject& AQuarloObject, TGClass_Database& ADatabase, bool AddToDataTable,
                             const QString& AUnitSystem, const QString& ADateSequenceName);
  void DATASEQ_CheckLoadData(TGClass_QuarloObject& AQuarloObject, TGClass_Database& ADatabase, bool AddToDataTable,
                             const QString& AUnitSystem, const QStringList& ADateSequenceNames);
  // Depth series built on the fly: "-> " a sample field, "-+  " a general-data field,
  // "-|  " a layer field (the codes' bar widths averaged for a dictionary field).
  void DATASEQ_CreateFromSamples(TGClass_QuarloObject& AQuarloObject, const QString& AGraphicParamName,
                                 const QStringList& AINVIDList, quint8 APunktDarstellung, TGClass_Table& ADestTable);
  void DATASEQ_CreateFromGenData(TGClass_QuarloObject& AQuarloObject, const QString& GraphicParamName,
                                 TGClass_Table& FinalParamValues);
  void DATASEQ_CreateFromLayers(TGClass_QuarloObject& AQuarloObject, const QString& GraphicParamName,
                                TGClass_Table& FinalParamValues);

  // ---- geothermal search at a point (TG_QuarloObjectGraphicsGeothermic.cpp)
  // The run-time object of the search point receives the point, the used candidates
  // ("%SEARCHRESULT") and the mean conductivity of each depth interval ("%GEOTHERMICLOG").
  // Table and field names that are not plain names of the object type, and a point or
  // distance that is no finite number, raise EQuarloError before any query runs.
  void VIRA_CalculateGeothermic_PrepareForGraphic(TGClass_QuarloObject& AQuarloObject, TGClass_Database& ADatabase,
                                                  TGClass_VIRAGeothermic& VIRAGeothermic);
  void VIRA_CalculateGeothermic_PrepareForGraphic(TGClass_QuarloObject& AQuarloObject,
                                                  TGClass_VIRAGeothermic& VIRAGeothermic,
                                                  const TGeothermicCandidates& ACandidates);

 protected:
  TGClass_QuarloObjectGraphics() = default;

 private:
  static bool MakeLayerPictures(TGClass_QuarloObject& AQuarloObject, const QString& TabDesc, qint32 ALevel,
                                SV_GraphicPics::TSVO_LayerPics& APics);
  static bool MakeGroundLayerPictures(TGClass_QuarloObject& AQuarloObject, TGClass_UGL_Borehole& ABorehole,
                                      qint32 ALevel, SV_GraphicPics::TSVO_LayerPics& APics);
  void GroundLayerTexts(TGClass_QuarloObject& AQuarloObject, TGClass_UGL_Borehole& ABorehole, qint32 TranslationID,
                        const QString& AUnitSystem, double Von, double Bis, bool Auto, TSVO_TransOpts TransOpts,
                        const QString& Macro, double AngleFactor, SV_GraphicPics::TSVO_LayerTexts& ResTxte,
                        SV_GraphicPics::TSVO_SubLayerTexts* ResSubs);
  static void AddLayerComponent(const TGClass_QuarloObject& AQuarloObject, const TGClass_Record* ARecord,
                                const TGClass_TableStructure* AStructure, double ATop, double ABottom,
                                bool ATransparent, bool ARequireSign, SV_GraphicPics::TSVO_ComponentPics& APics);
};
