#pragma once
// The measurement-data engine behind charts, data sequences, report tables and texts: a
// run-time cache of the loaded measurement data of investigation points (INVIDs), filled
// from a project database with one load per project group and data type, and the flat tables
// built from it: the summary table (one row per sample, the columns of every requested data
// type side by side, the data of the owning object appended) and the depth steps of a
// data-sequence column (the sondes). User-interface thread only.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "graphics/elements/Quarlo.MesdataHolder.h"
#include "measurements/TG_MeasurementDescription.h"
#include "objectdata/TG_DBData_Measurements.h"
#include "objects/TG_LayerDepthSelection.h"

class TGClass_Database;
class TGClass_DiagParams;
class TGClass_FieldDefs;
class TGClass_GrainMain;
class TGClass_MeasurementDescription;
class TGClass_QXChartParameter;
class TGClass_QXChartPiper;
class TGClass_QXChartSchoeller;
class TGClass_QXChartAxisCircle;
class TGClass_AngleParam;
class TGClass_SingleChartParams;
class TGClass_QXChartStiff;
class TGClass_QXChartHistogram;
class TGClass_QXChartBoxplot;
class TGClass_QXChartDurovN;
class TGClass_LegendMacros;
class TGClass_GrainConfCurveAreas;
class TGClass_PolyCurve;
class TGClass_MeasurementDataType;
class TGClass_PreSelection;
class TGClass_QuarloObject;
class TGClass_Record;
class TGClass_Table;
class TGClass_TableStructure;
class TQuarloTranslateCOREProducer;
class TGClass_UGL_Borehole;
class TGClass_GReportColumn;
class TGClass_ListComparison;
class TGClass_ReportCol;
class TGClass_ReportStat;
class TGClass_ReportYearStat;

// The load options of LoadDataGraphic (bit n is 1 shl n).
enum TInvIDList_LoadOption : quint8 { ivllo_LoadComplexSubDatTypes = 0, ivllo_WithoutTableStructures = 1 };
using TInvIDList_LoadOptions = quint8;
constexpr TInvIDList_LoadOptions IvlloBit(TInvIDList_LoadOption O) { return TInvIDList_LoadOptions(1u << O); }

// How the records of different data types of one investigation point belong together.
enum TIDO_LinkType : quint8 { tidolt_smpname = 0, tidolt_smpdate = 1 };

// What the engine asks of the object that owns the investigation points: its tables by
// table type, its general data and its depth selection. TMesdataQuarloObject answers it for
// a loaded object; tests give a double.
class IMesdataObject {
 public:
  virtual ~IMesdataObject() = default;
  // The object's filter table type: 31 for a well with versions, else 8.
  virtual qint32 FilterTableType() const = 0;
  // The object type's table structure of that table type; nullptr when it has none.
  virtual TGClass_TableStructure* StructureOfType(qint32 ATableType) const = 0;
  // The object's loaded table of that table type; nullptr when not loaded.
  virtual TGClass_Table* TableOfType(qint32 ATableType) const = 0;
  // The general-data table structures of the object type, in its order, and the loaded table
  // of one of them (nullptr when not loaded).
  virtual QList<TGClass_TableStructure*> GeneralDataStructures() const = 0;
  virtual TGClass_Table* TableOfStructure(const TGClass_TableStructure& AStructure) const = 0;
  // The depth selection of a pre-selection: whether it has one, and whether a depth passes.
  virtual bool HasDepthSelection(const QList<TLayerDepthSelector>& ASelection) const = 0;
  virtual bool CheckDepthSelection(const QList<TLayerDepthSelector>& ASelection, double ADepth) const = 0;
  // The object's location INVID; empty by default.
  virtual QString LocationINVID() const { return {}; }
  // A macro text translated with a record of a structure (with the translation options,
  // bits of TSVO_TransOpts); the text unchanged where the object cannot translate.
  virtual QString TranslateRecord(const QString& AText, qint32 ALanguage, const QString& AUnitSystem,
                                  TGClass_Record* ARecord, TGClass_TableStructure* AStructure,
                                  quint32 ATransOptions = 1) const {
    (void)ALanguage, (void)AUnitSystem, (void)ARecord, (void)AStructure, (void)ATransOptions;
    return AText;
  }
  // The object type's ground-description structure descriptor; empty by default.
  virtual QString GroundDescriptionDescriptor() const { return {}; }
  // The object's layer data class of that name when it is a borehole ground description;
  // nullptr by default.
  virtual TGClass_UGL_Borehole* GroundDescriptionBorehole(const QString& ALayerClassName) const {
    (void)ALayerClassName;
    return nullptr;
  }
  // Appends the special translation-style columns of the object type's ground description;
  // nothing by default.
  virtual void AddSpecialTranslationStyleFields(TGClass_FieldDefs& AFields) const { (void)AFields; }
  // A macro text expanded against the object's general data; the text unchanged where the
  // object cannot translate.
  virtual QString TranslateGeneralData(const QString& AText, qint32 ALanguage, const QString& AUnitSystem) const {
    (void)ALanguage, (void)AUnitSystem;
    return AText;
  }
  // A tag of a macro template (a "<#" tag of a text macro's format) as the object's
  // translation answers it for the producer; nothing by default.
  virtual void TranslateMacroTag(TQuarloTranslateCOREProducer& AProducer, const QString& ATag,
                                 const QStringList& AParams, QString& AReplace) const {
    (void)AProducer, (void)ATag, (void)AParams, (void)AReplace;
  }
  // Every data structure of the object type, in its order; none by default.
  virtual QList<TGClass_TableStructure*> DataStructures() const { return {}; }
  // The filled data-sequence summary table of the named sequences (column 3 the depth, one
  // column ">DS:" + name per sequence); nullptr by default.
  virtual TQuarloPtr<TGClass_Table> DataSequenceSummary(const QStringList& ANames, const QString& AUnitSystem) const;
  // A copy of the dynamic measurement data's table that AGraphicMacro names, its fields named
  // ">DYM:" + table + "." + field; nullptr by default and when there is none.
  virtual TQuarloPtr<TGClass_Table> DynamicMeasurementTable(const QString& AGraphicMacro) const;
};

// IMesdataObject over a loaded object.
class TMesdataQuarloObject : public IMesdataObject {
 public:
  explicit TMesdataQuarloObject(TGClass_QuarloObject& AObject) : FObject(AObject) {}
  qint32 FilterTableType() const override;
  TGClass_TableStructure* StructureOfType(qint32 ATableType) const override;
  TGClass_Table* TableOfType(qint32 ATableType) const override;
  QList<TGClass_TableStructure*> GeneralDataStructures() const override;
  TGClass_Table* TableOfStructure(const TGClass_TableStructure& AStructure) const override;
  bool HasDepthSelection(const QList<TLayerDepthSelector>& ASelection) const override;
  bool CheckDepthSelection(const QList<TLayerDepthSelector>& ASelection, double ADepth) const override;
  QList<TGClass_TableStructure*> DataStructures() const override;
  TQuarloPtr<TGClass_Table> DataSequenceSummary(const QStringList& ANames, const QString& AUnitSystem) const override;
  TQuarloPtr<TGClass_Table> DynamicMeasurementTable(const QString& AGraphicMacro) const override;
  QString LocationINVID() const override;
  QString TranslateRecord(const QString& AText, qint32 ALanguage, const QString& AUnitSystem, TGClass_Record* ARecord,
                          TGClass_TableStructure* AStructure, quint32 ATransOptions = 1) const override;
  QString GroundDescriptionDescriptor() const override;
  TGClass_UGL_Borehole* GroundDescriptionBorehole(const QString& ALayerClassName) const override;
  void AddSpecialTranslationStyleFields(TGClass_FieldDefs& AFields) const override;
  QString TranslateGeneralData(const QString& AText, qint32 ALanguage, const QString& AUnitSystem) const override;
  void TranslateMacroTag(TQuarloTranslateCOREProducer& AProducer, const QString& ATag, const QStringList& AParams,
                         QString& AReplace) const override;

 private:
  TGClass_QuarloObject& FObject;
};

// The result of the frame query for the active frame object (of the query subsystem, reached
// through the frame); tests give prepared result tables.
class IMesdataQueryResult {
 public:
  virtual ~IMesdataQueryResult() = default;
  // The rows into ADest (records and structure); false when there is no result.
  virtual bool FrameResult(const TGClass_PreSelection* APreSelection, const QString& ATableSelection,
                           TSVO_InterpretationTypes AOptions, TGClass_Table& ADest) = 0;
};

// Where a series builder takes its rows: the summary table of the investigation points of an
// object, or, with a query, the query's result for the active frame object.
struct TMesdataSource {
  IMesdataObject* Object = nullptr;
  qint32 INVIDType = 0;
  QStringList INVIDList;
  QStringList DATTYPESList;
  const TGClass_PreSelection* PreSelection = nullptr;
  QString TableSelection;
  IMesdataQueryResult* Query = nullptr;
  // The series text macro of the point labels and the unit system it is translated in; a
  // label is written only with a macro and an object.
  QString TextMacro;
  QString UnitSystem;
  // Where a builder leaves the structure and first row of its source rows for the legend
  // macros of the series (not owned); nullptr for none.
  TGClass_Table* LegendRows = nullptr;
};

// One data type taking part in a summary table. During the join of one INVID the part
// reads the loaded records of its data type (or, with a pre-selection, the records that
// pass it) and consumes them: Next is the first record not yet used, Used marks the others
// taken, and ByLink holds for each link value the index + 1 of its first record not known to
// be taken (0: none left), from which SameLinkNext leads to the next record of the same value
// (-1 after the last), in record order. The link index is built by the first look-up by link
// (a part no other part looks up needs none).
class TIDO_LinkPart {
 public:
  QString DatTypeDesc;
  TGClass_MeasurementDataType* RootDatType = nullptr;
  int SumStrStart = -1;
  int PartFieldCnt = 0;
  int OffsetField = -1;
  int LinkField = -1;
  int StateIndex = 0;
  // A root data type with selected sub data types: its rows come from the combined table.
  bool Complex = false;

  // The records of the INVID being joined (not owned; they stay in the cache).
  QList<TGClass_Record*> PartData;
  std::vector<char> Used;
  int Next = 0;
  QHash<QString, int> ByLink;
  std::vector<int> SameLinkNext;
  bool LinksIndexed = false;

  bool IsStateDescribing() const { return StateIndex == 999; }
  bool HasData() const { return Next < PartData.size(); }
  void ClearPartData();
  void PreparePartData(QList<TGClass_Record*> ARecords);
  // The first record not yet used (and marks it used); nullptr when none.
  TGClass_Record* TakeFirst();
  // The first unused record whose link field has exactly that text (and marks it used).
  TGClass_Record* TakeByLink(const QString& ALinkValue);

 private:
  void IndexLinks();
};

// The parts of one summary table, kept in the order of their StateIndex (an inserted part
// goes after every part with an equal or smaller one), and the columns of the table.
class TIDO_Linker {
 public:
  qint32 INVIDType = 0;
  TIDO_LinkType LinkType = tidolt_smpname;
  bool LinkOffsets = false;
  int MESCBEGPOFF = -1;
  int MESCGEOLDESC = -1;
  int SMPGEOLDESC_FROM = -1;
  int SMPGEOLDESC_TO = -1;
  int SMPGROUNDUNIT = -1;
  int ZBegField = -1;
  int GenDataStart = -1;
  int AddSortFieldIndex = -1;
  bool AddSortFieldSortUp = true;
  QStringList DTListMain;
  QList<int> DepthFields;

  int Count() const { return int(FParts.size()); }
  TIDO_LinkPart* Part(int AIndex) const { return FParts[size_t(AIndex)].get(); }
  TIDO_LinkPart* Insert(std::unique_ptr<TIDO_LinkPart> APart);
  void ClearPartData();

 private:
  std::vector<std::unique_ptr<TIDO_LinkPart>> FParts;
};

class TGClass_MesdataInvidList : public TG_Quarlo, public IQuarloMesdataHolder {
  QUARLO_CLASS(TGClass_MesdataInvidList, TG_Quarlo)
 public:
  static constexpr quint16 ClassID = 1104;

  // The loading of one data type for a list of INVIDs into a holder; by default the holder's
  // own load from the database. Tests set a double.
  using TLoadDataTypeFunc =
      std::function<void(TGClass_Database& ADatabase, TGClass_DBData_DataType& AHolder,
                         const TGClass_MeasurementDataType& ADataType, const QStringList& AINVIDs,
                         const QString& AUnitSystem)>;
  TLoadDataTypeFunc OnLoadDataType;
  // Where LoadDataGraphic finds a database by name; by default among the application's open
  // databases.
  std::function<TGClass_Database*(const QString& AName)> OnFindDatabase;

  void InitRuntime() override;
  void FreeRuntime() override;
  QString GetUserClassName() override;

  // --- the cache
  TGClass_DBData_Measurements* GetInvidMesdataData(const QString& AInvid) const;
  // The entry of the INVID, made (with MesdataDataINVID set) when absent.
  TGClass_DBData_Measurements* NeedInvidMesdataData(const QString& AInvid);
  void UnloadData();
  int CachedInvidCount() const { return int(FInvids.size()); }
  TGClass_MeasurementDescription* MesDescription() const { return FMesDescription.get(); }
  void InitalizeMeasurementDescription(TGClass_MeasurementDescription* AMeasurementDescription,
                                       const QString& AUnitSystem);

  // --- loading: one load per project group (the first 6 characters of an INVID) and data
  // type, for the INVIDs of the group that still miss it; the records are moved into the
  // per-INVID tables. A data type loaded for an INVID is not loaded again until UnloadData.
  // The global cancel flag ends the load between groups and data types.
  void LoadDataGraphic(const QString& ADatabaseName, const QStringList& AInvidList, const QStringList& ADatTypList,
                       TInvIDList_LoadOptions ALoadOptions, const QString& AUnitSystem);
  void LoadDataGraphic(const QString& ADatabaseName, const QString& AInvid, const QStringList& ADatTypList,
                       TInvIDList_LoadOptions ALoadOptions, const QString& AUnitSystem);
  void LoadDataGraphic(const QString& ADatabaseName, const QString& AInvid, const QString& ADatTypDesc,
                       TInvIDList_LoadOptions ALoadOptions, const QString& AUnitSystem);
  // The holder's side for the elements: LoadDataGraphic and MesDescription.
  void MESDATA_LoadDataGraphic(const QString& ADatabaseName, const QStringList& AInvidList,
                               const QStringList& ADatTypList, quint8 ALoadOptions,
                               const QString& AUnitSystem) override {
    LoadDataGraphic(ADatabaseName, AInvidList, ADatTypList, ALoadOptions, AUnitSystem);
  }
  TGClass_MeasurementDescription* MESDATA_GetMeasurementDescription() override { return MesDescription(); }
  // The number of loads LoadDataGraphic has made (for diagnostics and tests).
  int LoadCallCount() const { return FLoadCalls; }

  // --- the summary table. INVIDType 1, 8, 31 link the data types by sample date, 9 by
  // sample name; other kinds build nothing. A table selection or a pre-selection selector
  // that cannot be evaluated selects no rows and is named in ProblemText.
  void MakeSummaryTable(IMesdataObject* AObject, qint32 INVIDType, const QStringList& INVIDList,
                        const QStringList& DATTYPESList, const TGClass_PreSelection* PreSelection,
                        const QString& TableSelectionString, TSVO_InterpretationTypes Options,
                        TGClass_Table& ResultTable, const QString& ADatasourceDesc = QString(),
                        const QString& AAddSortField = QString(), bool ASortFieldSortUp = true);
  void MakeSummaryTable(TGClass_QuarloObject* QuarloObject, qint32 INVIDType, const QStringList& INVIDList,
                        const QStringList& DATTYPESList, const TGClass_PreSelection* PreSelection,
                        const QString& TableSelectionString, TSVO_InterpretationTypes Options,
                        TGClass_Table& ResultTable, const QString& ADatasourceDesc = QString(),
                        const QString& AAddSortField = QString(), bool ASortFieldSortUp = true);
  void MakeInvidSummaryTable(IMesdataObject* AObject, qint32 INVIDType, const QString& INVID,
                             const QStringList& DATTYPESList, const TGClass_PreSelection* PreSelection,
                             const QString& TableSelectionString, TSVO_InterpretationTypes Options,
                             TGClass_Table& ResultTable);
  // The combined table of a root data type with selected sub data types (the join prepared
  // by the description), in the root's loaded entry of AEntry: per root record that passes
  // the pre-selection one row per chain of sub records that belong to it (a sub record
  // belongs to the row whose sample number its parent sample number equals), the root
  // record alone when none belongs to it. nullptr when the root type is not loaded.
  TGClass_Table* CalculateComplexTable(const TGClass_MeasurementDataType& ARootDataType,
                                       TGClass_DBData_Measurements& AEntry, const TGClass_PreSelection* PreSelection,
                                       TSVO_InterpretationTypes Options);
  // Removes the rows whose value in ADepthToField fails the object's depth selection.
  void CheckDepthSelection(int ADepthToField, const TGClass_PreSelection* APreSelection, IMesdataObject* AObject,
                           TGClass_Table& AResultTable) const;

  // The structure of a summary table into AResultTable (records and fields cleared first);
  // false when the kind builds none or nothing gives a column.
  // A sample table of a layer-describing object type adds the layer columns.
  bool PrepareSummaryStructure(IMesdataObject* AObject, qint32 INVIDType, const QStringList& DATTYPESList,
                               TIDO_Linker& ALinker, TGClass_Table& AResultTable,
                               TSVO_InterpretationTypes Options = 0);
  // The rows of one INVID into ATable (of the summary structure); false when it has none.
  // Sample rows take the layer descriptions of their samples from the borehole ground
  // description of the object (ADatasourceDesc "->SMPREP:" + name: that one of its sample
  // ground descriptions).
  bool AddInvidRecords(IMesdataObject* AObject, TIDO_Linker& ALinker, const QString& INVID,
                       const TGClass_PreSelection* PreSelection, TSVO_InterpretationTypes Options,
                       TGClass_Table& ATable, const QString& ADatasourceDesc = QString());
  // The layer columns of the sample rows of INVID ("%GEOLDESC", its top and bottom, the
  // ground unit at the depth and the special styles); with tsvo_AddEmptyMesDS one row per
  // sample layer that no row took, with the master record's object data.
  void AddSampleLayerDescriptions(IMesdataObject& AObject, const TIDO_Linker& ALinker, const QString& INVID,
                                  const TGClass_Record& AMaster, TSVO_InterpretationTypes Options,
                                  TGClass_Table& ATable, const QString& ADatasourceDesc);

  // --- the sondes of data-sequence columns: depth steps into ADestTable (column 0 depth,
  // 1 value, 2 label, 3 angle).
  enum TDataSeqDrawType : quint8 { dsqdt_Curve = 0, dsqdt_bar = 1, dsqdt_table = 2, dsqdt_symbols = 3,
                                   dsqdt_CurveSymbols = 4 };
  enum TSV_DataSequenceSource : quint8 { dsqsource_DataSequence = 0, dsqsource_Samples = 1, dsqsource_Layers = 2,
                                         dsqsource_GeneralData = 3, dsqsource_MESSamples = 4,
                                         dsqsource_MESObject = 5, dsqsource_MESFilters = 6, dsqsource_Query = 7 };
  // Column 2 of each value row takes the label: AOptionalLabelMacro translated with its source
  // row (values interpreted), only with an object and a macro.
  void MakeMesSondi(IMesdataObject* AObject, const QString& AMesParamName, const QString& AOptionalZEndFieldName,
                    const QString& AOptionalZBegFieldName, const QString& AAngleParam,
                    const QString& AOptionalLabelMacro, TSV_DataSequenceSource ADataSequenceSource, const QStringList& AINVIDList,
                    const QStringList& ADATTYPESList, const TGClass_PreSelection* APreSelection,
                    int APunktDarstellung, TGClass_Table& ADestTable, TDataSeqDrawType ADrawType);
  // The sonde of a query column: the query's frame result (with the pre-selection, values
  // interpreted) sorted by the depth field; without a begin field one step per row at its
  // depth, with one the interval from begin to the depth (a point measurement as a step just
  // above it; at 0 one row at 0.0001). Only depths that pass the object's depth selection;
  // nothing when the result is empty or the depth or value field is missing. Each value row
  // takes the label of its source row (as MakeMesSondi); the legend texts of ALegendMacros
  // are made with the result and the value field as the X parameter.
  void MakeQuerySondi(IMesdataObject* AObject, IMesdataQueryResult* AQuery, const QString& AMesParamName,
                      const QString& ADepthFieldName, const QString& AOptionalZBegFieldName,
                      const QString& AOptionalLabelMacro, const TGClass_PreSelection* APreSelection,
                      TGClass_LegendMacros* ALegendMacros, TGClass_Table& ADestTable);
  // One query interval (begin, end) with its value (and label) as depth steps.
  static void AddQuerySondiInterval(TGClass_Table& ADestTable, double ABegin, double AEnd, const QString& AValue,
                                    const std::function<bool(double)>& APasses, const QString& ALabel = QString());
  // One measured interval (begin, end) with its value and angle as depth steps; ABegValid
  // false when there is no begin column or its value is no number.
  static void AddMesSondiInterval(TGClass_Table& ADestTable, double ABegin, bool ABegValid, double AEnd,
                                  const QString& AValue, const QString& AAngle, TDataSeqDrawType ADrawType,
                                  int APunktDarstellung, const std::function<bool(double)>& APasses,
                                  const QString& ALabel = QString());

  // --- the series builders: each appends one record per source row to ResultTable.
  // The rows: the query's result or the summary table; false when there are none. The
  // source's LegendRows receive their structure and first row.
  bool SourceRows(const TMesdataSource& ASource, TSVO_InterpretationTypes ASummaryOptions,
                  TSVO_InterpretationTypes AQueryOptions, TGClass_Table& ARows);
  // ARows' structure and first row into the source's LegendRows (when it has them).
  static void KeepLegendRows(const TMesdataSource& ASource, TGClass_Table& ARows);
  // The point of the unit triangle (corners left (0, 0), right (1, 0), top (0.5, 0.866)) of
  // the three shares; false when they sum to 0 or a value is no number.
  static bool TrianglePoint(double L, double U, double R, double& X, double& Y);
  // Columns 0 and 1: x and y in the unit triangle (6 decimals), 2 the row's label.
  void MakeTriangleSerie(const TMesdataSource& ASource, const QString& LeftEdge, const QString& UpperEdge,
                         const QString& RightEdge, TGClass_Table& ResultTable);
  // Columns 0 and 1: the X and the Y value (6 decimals); a row missing either is skipped.
  // A data-sequence XY chart reads the object's data sequences named by the formulas' field
  // placeholders (">DS:" dropped) instead, depth by depth within the depth selection, and
  // writes the depth text (3) and X and Y again (4, 5). A dynamic-measurement XY chart reads
  // the object's dynamic table the X formula names, with the table selection ("%", "_").
  // Column 2 takes the row's label; 6 the text of ASortField (the table sorted by it as its
  // type says); when the X parameter AXParameter builds categories from records, X is the
  // value of its distance formula (0 without one) and 7 its categories label translated for
  // the row.
  void MakeXYSerie(const TMesdataSource& ASource, const QString& AXFormula, const QString& AYFormula,
                   TGClass_Table& AResultTable, bool AIsDataSeqXYChart = false, const QString& AUnitSystem = QString(),
                   bool AIsDynamicMeasurementDataXYChart = false, const TGClass_QXChartParameter* AXParameter = nullptr,
                   const QString& ASortField = QString());
  // Column 2j: the x position of parameter j (j, or j + 1 without StartOnAxis), 2j + 1 its
  // value; a formula that cannot be computed is named in the chart's Protokoll (6016).
  void MakeSchoellerSerie(const TMesdataSource& ASource, TGClass_QXChartSchoeller& SchoellerChart,
                          TGClass_Table& ResultTable);
  // Columns 0, 1 cation, 3, 4 anion, 5, 6 the central diamond (Piper) or square (Durov:
  // x_Anion, y_Kation); Genese 0, 1.
  void MakePiperSerie(const TMesdataSource& ASource, TGClass_QXChartPiper& APiper, TGClass_Table& ResultTable);
  void MakeDurovSerie(const TMesdataSource& ASource, TGClass_DiagParams& ADurov, TGClass_Table& ResultTable);
  void MakeGeneseSerie(const TMesdataSource& ASource, TGClass_DiagParams& AGenese, TGClass_Table& ResultTable);
  // The label of a diagram record (column 2 of AAttachRecord): the series text macro
  // translated with a copy of row AInputRecord of ARows, interpreted as the diagrams' rows.
  static void AttachTextToGroundWaterChartRecord(const TMesdataSource& ASource, const TGClass_Table& ARows,
                                                 int AInputRecord, TGClass_Record& AAttachRecord);
  static bool MakePiperRecord(TGClass_DiagParams& APiper, bool AUseIonBalance, const TGClass_Record& AInputRecord,
                              TGClass_Table& AResultTable);
  static bool MakeDurovRecord(TGClass_DiagParams& ADurov, const TGClass_Record& AInputRecord,
                              TGClass_Table& AResultTable);
  // The classification point of a record (its table gives the fields): Piper the central
  // diamond, Durov (x_Anion, y_Kation); false (the point unchanged) when it cannot be computed.
  static bool AreaClassification_Piper(TGClass_DiagParams& APiper, const TGClass_Record& AInputRecord, double& PlotX,
                                       double& PlotY);
  static bool AreaClassification_Durov(TGClass_DiagParams& ADurov, const TGClass_Record& AInputRecord, double& PlotX,
                                       double& PlotY);
  // The circle: per row column 0 the value of the circle axis' formula, 1 that of the angle
  // parameter (6 decimals), 3 and 4 the two again, 5 the sort field's text; a row missing
  // either value is skipped; sorted by column 5 as the sort field's type says.
  void MakeCircleSerie(const TMesdataSource& ASource, TGClass_QXChartAxisCircle& XAxis, TGClass_AngleParam& AAngleParam,
                       const QString& SortField, TGClass_Table& ResultTable);
  // The extended Durov diagram: the left and the top triangle's columns (0, 1, 3 to 7, 10,
  // full precision) and, with the XY plots, the bottom plot's value in 8 and the right's in
  // 9; a failing step names its formula in the chart's Protokoll and drops the row; missing
  // axis formulas give 10482 and no rows.
  void MakeDurovNSerie(const TMesdataSource& ASource, TGClass_QXChartDurovN& ADurovN, TGClass_Table& AResultTable);
  // The legend texts of a series: each macro of ALegendMacros, then of ASpecialMacros, with
  // the field names, short names and units of the X and Y parameters ("%MESPARAMLONG",
  // "%XAXISPARAMSHORT", "%YAXISPARAMUNIT" ...) and translated with the first row of
  // ADataTable (filled from the INVID's summary when empty, without a query, with data
  // types). Nothing without an object.
  void PrepareLegendMacros(IMesdataObject* AObject, const QString& AUnitSystem, IMesdataQueryResult* AQuery,
                           qint32 INVIDType, const QString& INVID, const QStringList& DATTYPESList,
                           const TGClass_PreSelection* PreSelection, const QString& XParamName,
                           const QString& YParamName, TGClass_LegendMacros* LegendMacros,
                           TGClass_LegendMacros* SpecialMacros, TGClass_Table& DataTable);
  // A grain-size curve of the sample AINVID (the object's sample table must hold it): its
  // "G78" analysis from the class XML of field "GRZRESULT", the chart setup's curve areas and
  // poly curve copied out, the curve values written by the analysis, the legend texts
  // translated with the sample record and the analysis' own placeholders filled. A missing
  // sample, field or analysis gives no curve.
  void MakeGrainSerie(IMesdataObject* AObject, const QString& ADatabaseName, const QString& AINVID,
                      TGClass_LegendMacros* ALegendMacros, TGClass_Table& AResultTable,
                      TGClass_GrainConfCurveAreas* ACurveAreas, TGClass_PolyCurve* APolyCurve, bool ADrawSum);
  // Single charts: one result record per source row, filled by the parameter list.
  void CalculateSingleChartsValues(const TMesdataSource& ASource, TGClass_SingleChartParams& AParamList,
                                   TGClass_Table& ResultTable);
  // Stiff: the first or last sample of the chart's final time range gives every row's left
  // and right value; the result tables are prepared when all formulas could be computed and
  // cleared otherwise (each failure named in the chart's Protokoll, 6016).
  void MakeStiffChart(const TMesdataSource& ASource, TGClass_QXChartStiff& AStiffChart);
  // Histogram and boxplot: the values of the parameter's formula over the rows inside the
  // configuration's final time range, handed to the configuration when no formula failed.
  void MakeHistogram(const TMesdataSource& ASource, TGClass_QXChartHistogram& AHistogram);
  void MakeBoxplot(const TMesdataSource& ASource, TGClass_QXChartBoxplot& ABoxplot);
  // The value of a formula on a record: a formula that is one "$" field "$" reads the field;
  // false when it cannot be computed (the formula's errors included).
  static bool FormulaValue(const QString& AFormula, TGClass_Record* ARecord, const TGClass_FieldDefs* AFields,
                           double& AValue);

  // The time-line data of one investigation point: per source row column 0 the time stamp of
  // its date and time (8 decimals), 1 the value of Formel (8 decimals), 5 the sample number
  // with tlcop_AddSMPIDs; with AUseSerieTimeRange only rows from ASerieTimeStart to
  // ASerieTimeEnd, both included. ATimeLineCalculationOptions: bit n for option n of the
  // time-line series (tlcop_NULLNumericToZero 0, tlcop_SortResultByTime 1, tlcop_AddSMPIDs 2,
  // tlcop_AddNULLValuePoints 3: a row without value adds its time stamp alone). Column 2 is
  // the source's text macro translated for the row, with an object and a macro; afterwards
  // the legend and special macros are prepared with Formel as the X parameter.
  void CalcDataTimeLine(const TMesdataSource& ASource, const QString& INVID, bool AUseSerieTimeRange,
                        TDateTime ASerieTimeStart, TDateTime ASerieTimeEnd, const QString& Formel,
                        TGClass_Table& ResultTable, quint8 ATimeLineCalculationOptions,
                        TGClass_LegendMacros* ALegendMacros = nullptr, TGClass_LegendMacros* ASpecialMacros = nullptr);

  // --- statistics for reports (TG_MesdataStatistics.cpp)
  // Appends the object's table structures of an INVID kind to ATable's fields: kind 0 the
  // structures of table types 0 and 9, then every data structure; 8 (the object's filter
  // type), 9 and 31 that type's structure; any other kind every data structure.
  static void AddObjectTableStructures(IMesdataObject* AObject, qint32 INVIDType, TGClass_Table& ATable);
  // The year statistic of the time lines of the INVIDs (the formula of ARepYearStat over the
  // summary rows): per year row (column 0 the year) the monthly means 1 to 12 from the start
  // month, the half-year means 13 and 14, the year's mean 15, minimum and its date 16, 17,
  // maximum and its date 18, 19 and the median 20; row 9999 the same over all years, its
  // column 0 finally "first year - last year". Rows are found or appended in AResultTable.
  // A start month outside 1 to 12 builds nothing.
  void CalcYearStatistic(qint32 AINVIDType, const QStringList& AINVIDList, const QStringList& ADATTYPESList,
                         const TGClass_PreSelection* APreSelection, const TGClass_ReportYearStat& ARepYearStat,
                         TGClass_Table& AResultTable);
  // Feeds the report statistic with the summary rows of each INVID and writes its results:
  // per INVID, or once for all when it merges the investigation points of a location.
  void CalcStatistic(IMesdataObject* AObject, qint32 INVIDType, const QStringList& INVIDList,
                     const QStringList& DATTYPESList, const TGClass_PreSelection* APreSelection,
                     const QString& ATableSelectionString, TGClass_ReportStat& ARepStat, TGClass_Table& AResultTable);
  // The master-data statistic over one result row: with a query the statistic of its frame
  // result (values interpreted, points without measurements kept), else of the rows of
  // DataTable that belong to INVIDList (a location table to the object's location),
  // selected by the table selection and then each selector of the pre-selection. The result
  // takes the rows' fields and the statistic's fields after them. Nothing without
  // parameters or without both a query and a data table. A selection that cannot be
  // evaluated selects no rows and is named in ProblemText.
  void CalcStammdatenStatistic(IMesdataObject* AObject, TGClass_Table* DataTable, IMesdataQueryResult* AQuery,
                               const QStringList& INVIDList, const TGClass_PreSelection* APreSelection,
                               const QString& ATableSelectionString, TGClass_ReportStat& ARepStat,
                               TGClass_Table& AResultTable);
  // The list comparison: per source row (the query's frame result, else the summary rows)
  // and comparison parameter one result row with the sample fields and the 11 result fields
  // (list value, measured value in the list unit, percentage and factor of the list value,
  // ...). A list value of 0 gives no percentage and no factor.
  void CalcLV(IMesdataObject* AObject, IMesdataQueryResult* AQuery, qint32 INVIDType, const QStringList& INVIDList,
              const QStringList& DATTYPESList, const TGClass_PreSelection* PreSelection,
              const QString& TableSelectionString, TGClass_ListComparison& LV, TGClass_Table& ResultTable);

  // The cells of one report column from a data table, translated by the object with the
  // column's text parameters: layer tables (types 2, 19, 40; not inside a report statistic)
  // one cell per layer text, other tables one per row (location rows only for a location in
  // INVIDList, filter and sample rows only for their INVID in it, when it is given). Each cell
  // gets the column's design and link, a picture column's cells their document name; the
  // column title is translated with each row and finally with the first. Nothing without an
  // object or a data table.
  void CalcGReportColumn(TGClass_QuarloObject* QuarloObject, TGClass_Table* DataTable, const QStringList& INVIDList,
                         TGClass_ReportCol& ReportCol, quint8 DefaultTrc, const QString& AUnitSystem,
                         double AngleFactor, TGClass_GReportColumn& ResultColumn, bool AInReportStatistic = false);
  // Replaces the measurement macros of a text (plain, or RTF with AsRTF) from left to right:
  // "$TYP:PARAM~US$" and "~UL" the short and long name of the parameter's unit in
  // ATranslateLanguage (another "~" format: empty); "$TYP:PARAM@STAT$" or "@STAT(args)" the
  // statistic of the parameter over the records of the investigation point loaded from
  // ADatabaseName (AINVID, else the location; a prefix "LOC.", "FIL(n)." or "SMP(n)." names
  // the location, the n-th filter or the n-th sample); with AOptionalDataTable the statistic
  // of its field. A macro that cannot be evaluated stays; a non-empty result is framed by the
  // macro's bracket texts. Values go into an RTF text as plain text, so "{", "}" and "\" in
  // them stay text.
  void MakeGrfText(IMesdataObject* AObject, const TGClass_Table* AOptionalDataTable, const QString& ADatabaseName,
                   const QString& AINVID, bool AsRTF, qint32 ATranslateLanguage, QString& AMacro);
  // One macro (with its dollar signs) of MakeGrfText; false when it is not evaluated.
  bool EvaluateGrfMacro(IMesdataObject* AObject, const TGClass_Table* AOptionalDataTable,
                        const QString& ADatabaseName, const QString& AINVID, qint32 ATranslateLanguage,
                        const QString& AMacro, QString& AResult);

  // The grain analysis of the INVID: the class XML text in column AG78GRZResultIndex of the
  // first loaded record of "G78". The text comes from the database: one longer than
  // kMaxGrainXML characters, one that does not load (another root class, too deep, damaged)
  // or a missing record gives nullptr.
  static constexpr int kMaxGrainXML = 4 * 1024 * 1024;
  TQuarloPtr<TGClass_GrainMain> GetGrainMain(const QString& INVID, int AG78GRZResultIndex) const;

  // The problems of the last builds (selections that could not be evaluated, a cancelled
  // load), one a line; the chart shows them in its problem text.
  QString ProblemText() const { return FProblems.join(u'\n'); }
  void ClearProblemText() { FProblems.clear(); }
  void AddProblem(const QString& AText);

 protected:
  TGClass_MesdataInvidList() = default;

 private:
  bool JoinInvidParts(TIDO_Linker& ALinker, const QString& INVID, const TGClass_PreSelection* PreSelection,
                      TSVO_InterpretationTypes Options, TGClass_Table& ATable);
  // The records of a loaded table of the data type that pass the pre-selection's selectors
  // for it (all of them without a selection related to it).
  QList<TGClass_Record*> SelectedRecords(const TGClass_MeasurementDataType& ADataType, const TGClass_Table& ALoaded,
                                         const TGClass_PreSelection* PreSelection);
  void AddComplexRecord(const TGClass_MeasurementDataType& ADataType, const TGClass_Record& ARecord,
                        TGClass_Record& ANewRecord, TGClass_DBData_Measurements& AEntry,
                        const TGClass_PreSelection* PreSelection, TSVO_InterpretationTypes Options,
                        TGClass_Table& ACombined,
                        QHash<const TGClass_MeasurementDataType*, QHash<qint64, QList<TGClass_Record*>>>& ASelected);

  QHash<QString, TGClass_DBData_Measurements*> FInvids;  // owned; freed by UnloadData
  TQuarloPtr<TGClass_MeasurementDescription> FMesDescription;
  QStringList FProblems;
  int FLoadCalls = 0;
};

// The depth selectors of a pre-selection as the object's depth selection takes them.
QList<TLayerDepthSelector> DepthSelectorsOf(const TGClass_PreSelection* APreSelection);
