#pragma once
// The settings of the calculated report kinds that a report definition holds as children:
// the list comparison, the statistic, the annual statistics, the lab report, the
// plausibility report and the four grain-size reports. They state what is computed; the
// measurement engine of the charts computes it.

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

#include "graphics/primitives/TG_Fonts.h"
#include "graphics/primitives/TG_Sign.h"
#include "graphics/reportmodel/TG_ReportLabor.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objecttypes/TG_Selectors.h"
#include "tables/TG_Plausibility.h"
#include "tables/TG_Table.h"

class TGClass_CompListField;
class TGClass_FieldDefs;
class TGClass_QuarloObject;
class TGClass_QuarloTree;
class TGClass_Record;
class TGClass_Table;
class TStringList;

// What an element offers the automatic parameter lists of its report: the parameter field
// names of a measurement program of a data type.
class IQuarloMesProgramParameters {
 public:
  static constexpr const char* IID = "{5B8E0C1A-7D42-4F1B-9E6A-2C31D4A8F7B0}";
  virtual ~IQuarloMesProgramParameters() = default;
  virtual void GetMesProgramParameterNames(const QString& ADatType, const QString& AMesProgName, QStringList& AList,
                                           bool AWithKeys) = 0;
};

enum TParameterSourceType : quint8 { pms_Auto = 0, pms_Manuell = 1 };
// Which records a plausibility report keeps.
enum TPlausiPresentation : quint8 { pp_ShowAll = 0, pp_ShowPlausible = 1, pp_ShowImplausible = 2 };
enum TLCmP_ViewOptListParam : quint8 { lcmpAll = 0, lcmpExceeding_only = 1 };
enum TLCmp_ViewOptNILParam : quint8 { lcmpDisplayNILParam = 0, lcmpNoDisplayNILParam = 1 };

// An item that was neither declared before nor comes from the stored data: it is being made
// new in this initialisation.
bool IsNewReportItem(const TG_Quarlo& Owner, int Ident);

// One calculated field of a report result: its macro name, type ("C" text, "N" number, "D"
// date), width, decimals, caption message and display format.
struct TLVCalcField {
  const char* MacroVarName;
  char VarType;
  quint8 VarUnit1;
  quint8 VarUnit2;
  quint16 LongnameRes;
  const char* FldFormat;
};

// The 11 calculated fields of a list-comparison result, by index.
extern const TLVCalcField ListComparisonCalcFields[11];
// Their indexes sorted by caption in the user-interface language.
QList<int> ListComparisonCalcFieldsByCaption();
// The indexes of calculated fields sorted by caption in the user-interface language.
QList<int> CalcFieldsByCaption(const TLVCalcField* AFields, int ACount);

// --- list comparison ---------------------------------------------------------------------------

class TGClass_ListComparisonBase : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ListComparisonBase, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((String, 1, DataType),
                        (String, 2, ListGroup),
                        (String, 3, Listname),
                        (Enum, 4, ParameterSourceType, TParameterSourceType),
                        (String, 5, ParameterSource))
 public:
  void InitProperties() override;
  QString GetUserClassName() override { return ResStr(3701); }
  quint16 GetClassChangeMsg() override { return 203; }
  bool BaseDefined() const { return !DataType().isEmpty() && !ListGroup().isEmpty() && !Listname().isEmpty(); }
  // The data type and the program of the automatic parameters; true for automatic ones.
  bool GetMesProgram(QString& DatType, QString& MesProgName) const;

 protected:
  TGClass_ListComparisonBase() = default;
};

class TGClass_ListComparisonParam : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ListComparisonParam, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, ParameterName),
                    (Byte, 2, Sensitivity, 100),
                    (Enum, 3, ViewOptListParam, TLCmP_ViewOptListParam, lcmpAll),
                    (Enum, 4, ViewOptNILParam, TLCmp_ViewOptNILParam, lcmpDisplayNILParam))
 public:
  void InitRuntime() override;
  void InitHelp() override;
  // The element's name of the parameter; message 6157 without a parameter.
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 110; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  QString GetUIMesParamName() const;
  // The entry named Name of that comparison list of the system measurement description;
  // nullptr without the description, the list or the entry.
  static TGClass_CompListField* GetCompListEntry(const QString& DataType, const QString& ListGroup,
                                                 const QString& List, const QString& Name);

  // run-time: set by the list-comparison calculation
  double ListValue = -1.0;
  QString ListValueUnit;
  qint32 ListDecimals = 0;

 protected:
  TGClass_ListComparisonParam() = default;
};

class TGClass_ListComparisonManualParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ListComparisonManualParams, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_ListComparisonParam))
 public:
  QList<TGClass_ListComparisonParam*> Params() const { return ItemsOf<TGClass_ListComparisonParam>(this).ToList(); }
  TGClass_ListComparisonParam* AddParam() { return AddItemOf<TGClass_ListComparisonParam>(this); }
  QString GetUserClassName() override { return ResStr(3700); }
  qint32 GetImageIndex() override { return 132; }
  quint16 GetClassChangeMsg() override { return 203; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_ListComparisonManualParams() = default;
};

class TGClass_ListComparisonAutoParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ListComparisonAutoParams, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Params, TGClass_ListComparisonManualParams, 0),
                    (Byte, 2, Sensitivity, 100),
                    (Plain(Enum), 3, ViewOptListParam, TLCmP_ViewOptListParam, lcmpAll),
                    (Plain(Enum), 4, ViewOptNILParam, TLCmp_ViewOptNILParam, lcmpDisplayNILParam))
 public:
  QString GetUserClassName() override { return ResStr(3858); }
  qint32 GetImageIndex() override { return 183; }
  void InitHelp() override;
  quint16 GetClassChangeMsg() override { return 203; }
  TLCmP_ViewOptListParam ViewOptListParam() const { return TLCmP_ViewOptListParam(GetPVByte(3)); }
  TLCmp_ViewOptNILParam ViewOptNILParam() const { return TLCmp_ViewOptNILParam(GetPVByte(4)); }
  // Store the option and give it to every generated parameter.
  void SetViewOptListParam(TLCmP_ViewOptListParam Value);
  void SetViewOptNILParam(TLCmp_ViewOptNILParam Value);

 protected:
  TGClass_ListComparisonAutoParams() = default;
};

class TGClass_ListComparison : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ListComparison, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Base, TGClass_ListComparisonBase, 0),
                    (Child, 2, ManualParams, TGClass_ListComparisonManualParams, 0),
                    (Child, 3, AutoParams, TGClass_ListComparisonAutoParams, 0))
 public:
  QString GetUserClassName() override { return ResStr(6186); }
  qint32 GetImageIndex() override { return 131; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void TreeViewUI_CreateChildNodes() override;
  // The tree nodes below the list comparison: the parameters in use, automatic or by hand;
  // the list options are edited in the comparison's own frame.
  QList<TG_Quarlo*> TreeChildren() const;
  // The manual parameters for a manual source, else the generated ones.
  TGClass_ListComparisonManualParams* Params() const;
  // Regenerates the automatic parameters from the element's measurement program.
  void CheckAutoParams();
  // The sample fields and the 11 result fields as macros of a parameter tree.
  void BuildListComparisonParameters(TGClass_QuarloTree* Tree) const;

 protected:
  TGClass_ListComparison() = default;
};

// --- statistic ---------------------------------------------------------------------------------

enum TMESTimePeriod : quint8 { repStat_none = 0, repStat_monthly, repStat_annually, repStat_MonthYear };
enum TMESMergeMethod : quint8 { repStat_NoMerge = 0, repStat_MergeINVsOfLocation };
enum TBlankDataType : quint8 { repStat_InsertBlankData = 0, repStat_NoBlankData };
enum TNoDataDisplayType : quint8 { repStat_ShowZero = 0, repStat_ShowEmpty, repStat_DontShow };

// One collected value of a statistic parameter.
struct TValObj {
  double Wert = 0;            // the value
  bool IsNormalValue = false;  // the value counts in the statistics
  TDateTime DT = 0;            // the period key
  TDateTime OriDT = 0;         // the value's own date and time
};

enum TSortedDateTimeValuesCompareType : quint8 { sdtvct_dt = 0, sdtvct_oridt = 1 };

// Collected values sorted by period key or by their own date-time; keys within one
// millisecond are equal, and equal keys keep the order in which they came.
class TSortedDateTimeValues {
 public:
  explicit TSortedDateTimeValues(TSortedDateTimeValuesCompareType ACompareType) : FCompareType(ACompareType) {}
  // -1, 0 or 1 by the key of the collection.
  int Compare(const TValObj& A, const TValObj& B) const;
  void Insert(const TValObj& AValue);
  int Count() const { return int(FItems.size()); }
  bool IsEmpty() const { return FItems.isEmpty(); }
  const TValObj& At(int AIndex) const { return FItems.at(AIndex); }
  const QList<TValObj>& Items() const { return FItems; }
  void Clear() { FItems.clear(); }
  // Removes the values the test names.
  template <class Pred>
  void RemoveIf(Pred APred) {
    FItems.removeIf(APred);
  }

 private:
  TSortedDateTimeValuesCompareType FCompareType;
  QList<TValObj> FItems;
};

// Two date-times within one millisecond are equal.
int CompareDateTimeMs(TDateTime A, TDateTime B);

// The 24 result fields of a statistic, in their column order.
extern const TLVCalcField ReportStatCalcFields[24];
constexpr int ReportStatCalcFieldCount = 24;

class TGClass_ReportStat;

class TGClass_ReportStatParam : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ReportStatParam, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, ParameterName),
                    (Bool, 2, UseDetectionLimitFactor),
                    (Real, 3, DetectionLimitFactor, 0.5))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitClass() override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 110; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  // The element's name of the parameter when an owner is a graphic element, else the name.
  QString GetUIMesParamName() const;

  // Unbinds the parameter from its table and frees the collected values.
  void ClearStatValues();
  // Collects the value of one data record.
  void AddMESVal(const TGClass_Record& ADS);
  // The period key of a date-time by the owning statistic's time period; 0 without one.
  TDateTime GetPeriodKey(TDateTime T) const;
  // Writes the result rows of this parameter, one per period. AMaxDT takes no part.
  void AppendCalcResults(TGClass_Table* AResultTable, const TGClass_Table* ASourceTable,
                         const TGClass_Record* AStammDS, int AStatStart, TDateTime AMinDT, TDateTime AMaxDT);
  TGClass_ReportStat* OwnerStat() const;

  // run-time
  std::unique_ptr<TSortedDateTimeValues> FValueColl;
  qint32 FldNrInSummTab = -1;
  qint32 FldNrDate = -1;
  qint32 FldNrTime = -1;
  qint32 FldDisplayDecimals = 2;
  bool FldAllowNegative = false;
  QString FldLong;
  QString FldName;
  QString FldUnit;

 protected:
  TGClass_ReportStatParam() = default;

 private:
  void FilterValues(TDateTime AMinDT);
  TGClass_Record* StartResultRecord(TGClass_Table* AResultTable, const TGClass_Table* ASourceTable,
                                    const TGClass_Record* AStammDS, int AStatStart) const;
  void WritePeriodResults(TGClass_Table* AResultTable, const TGClass_Table* ASourceTable,
                          const TGClass_Record* AStammDS, int AStatStart, TSortedDateTimeValues& G) const;
  void WriteFirstLastValue(TGClass_Record* ARow, const TValObj& AValue, int AColumn) const;
};

class TGClass_ReportStatParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ReportStatParams, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_ReportStatParam))
 public:
  QList<TGClass_ReportStatParam*> Params() const { return ItemsOf<TGClass_ReportStatParam>(this).ToList(); }
  TGClass_ReportStatParam* AddParam() { return AddItemOf<TGClass_ReportStatParam>(this); }
  QString GetUserClassName() override { return ResStr(3700); }
  qint32 GetImageIndex() override { return 132; }
  quint16 GetClassChangeMsg() override { return 203; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_ReportStatParams() = default;
};

class TGClass_ReportStatAutoParams : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ReportStatAutoParams, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Params, TGClass_ReportStatParams, 0))
 public:
  quint16 GetClassChangeMsg() override { return 203; }

 protected:
  TGClass_ReportStatAutoParams() = default;
};

class TGClass_ReportStatBlankDataOption : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ReportStatBlankDataOption, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, BlankStatistikData, TBlankDataType, repStat_NoBlankData),
                    (Enum, 2, ShowZeroCounter, TNoDataDisplayType, repStat_ShowEmpty))
 public:
  void InitHelp() override;
  QString GetUserClassName() override { return ResStr(3970); }
  qint32 GetImageIndex() override { return 257; }
  quint16 GetClassChangeMsg() override { return 203; }

 protected:
  TGClass_ReportStatBlankDataOption() = default;
};

// The key of the property frame of a statistic over a report base with a query; never
// stored.
class TGFrame_ReportStatLocData : public TG_Quarlo {
  QUARLO_CLASS(TGFrame_ReportStatLocData, TG_Quarlo)
 protected:
  TGFrame_ReportStatLocData() = default;
};

class TGClass_ReportStat : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ReportStat, TG_Quarlo)
  QUARLO_PROPERTY_DECLS((Bool, 1, MergeAllMFrameObjects),
                        (Enum, 2, TimePeriod, TMESTimePeriod, repStat_none),
                        (Child, 3, ManuellParams, TGClass_ReportStatParams),
                        (Enum, 4, MergeMethod, TMESMergeMethod, repStat_NoMerge),
                        (Enum, 5, ParameterSourceType, TParameterSourceType),
                        (String, 6, ParameterSource),
                        (String, 7, DatType),
                        (Child, 8, AutoParams, TGClass_ReportStatAutoParams),
                        (Child, 9, BlankDataOption, TGClass_ReportStatBlankDataOption))
 public:
  void InitProperties() override;
  QString GetUserClassName() override { return ResStr(6687); }
  qint32 GetImageIndex() override { return 133; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  // Manual parameters: a statistic over a table or query, or a manual source.
  bool UseManualParams() const;
  TGClass_ReportStatParams* Params() const;
  // Whether the statistic belongs to a graphic element inside a multi-object frame, the only
  // place where the merge of the frame's objects (MergeAllMFrameObjects) takes effect.
  bool InMultiObjectFrame() const;
  // The data type of each parameter (before its first ":"), each once, no empty ones.
  void AddUsedDataTypes(QStringList& AList) const;
  // Each parameter name with "." for ":", each once.
  void AddQueryFieldNames(QStringList& List) const;
  // The data type and program of the automatic parameters; true for automatic ones.
  bool GetMesProgram(QString& ADatType, QString& AMesProgName) const;
  bool SetMesProgram(const QString& ADatType, const QString& AMesProgName);
  // The definition tree: the manual parameters when used, then the blank-value options.
  void TreeViewUI_CreateChildNodes() override;
  // TGFrame_ReportStatLocData when the owning report's data source is a report base with a
  // query; else the statistic's own class.
  TG_QuarloClass GetFrameClass(TG_Quarlo* ReferenzType) override;

  // The computation, in the order the measurement engine drives it.
  // Rebuilds the automatic parameter list from the measurement program.
  void CheckAutoParams();
  // Appends the date and time fields of every data type used, then the 24 result fields;
  // answers the index of the first result field.
  int PrepareStatisticFields(TGClass_Table* AResultTable) const;
  static void AppendCalculatedFields(TGClass_FieldDefs* FieldDefs);
  void ClearParameterRunTimeValues();
  // Binds every parameter to the fields of the data table.
  void PrepareStatParams(const TGClass_FieldDefs* FieldDefs);
  // Collects the values of every record of the data table.
  void AppendValuesFromTable(const TGClass_Table* DataTable);
  // Widens the date range by one record.
  static void CalcMinMaxDate(const TGClass_ReportStatParam* AParam, const TGClass_Record& ASourceDS,
                             TDateTime& AStartDateTime, TDateTime& AEndDateTime);
  void WriteResults(TGClass_Table* AResultTable, const TGClass_Table* ASourceTable, const TGClass_Record* AStammDS,
                    int AStatStart);
  // The result columns as macro names of a parameter tree, sorted by caption.
  static void BuildReportStatParameters(TGClass_QuarloTree* Tree);

  // run-time
  TDateTime FMinDateTime = 0;
  TDateTime FMaxDateTime = 0;

 protected:
  TGClass_ReportStat() = default;
};

// --- annual statistics -------------------------------------------------------------------------

class TGClass_ReportYearStatConfig : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ReportYearStatConfig, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Font, TGClass_Font, 1),
                    (Byte, 2, Decimals, 2),
                    (String, 3, MinCaption, QStringLiteral("Min")),
                    (String, 4, MaxCaption, QStringLiteral("Max")),
                    (String, 5, Half1Caption, QStringLiteral("1. ") + ResStr(3498)),
                    (String, 6, Half2Caption, QStringLiteral("2. ") + ResStr(3498)),
                    (Word16, 7, BasicCellWide, 130),
                    (Bool, 8, SwitchMinMax))
 public:
  QString GetUserClassName() override { return ResStr(3500); }
  qint32 GetImageIndex() override { return 88; }
  quint16 GetClassChangeMsg() override { return 203; }

 protected:
  TGClass_ReportYearStatConfig() = default;
};

// 1 January of the current year and of the next.
TDateTime ReportYearStatRangeStart();
TDateTime ReportYearStatRangeEnd();

class TGClass_ReportYearStat : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ReportYearStat, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Formula),
                    (Bool, 2, UserRange),
                    (DateTime, 3, UserRangeStart, ReportYearStatRangeStart()),
                    (DateTime, 4, UserRangeEnd, ReportYearStatRangeEnd()),
                    (Byte, 5, StartMonth, 1),
                    (Child, 6, Config, TGClass_ReportYearStatConfig, 1),
                    (Bool, 7, YearCaptionJan))
 public:
  // A stored first month outside 1 to 12 reads as January.
  void AfterInitClass() override;
  // A first month outside 1 to 12 is refused (20322).
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;
  QString GetUserClassName() override { return ResStr(3495); }
  qint32 GetImageIndex() override { return 133; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  void TreeViewUI_CreateChildNodes() override;
  // The data-type codes the formula's macros name, each once.
  void GetUsedDatTypes(QStringList& List) const;
  // A new pre-selection (the caller's): empty without a user range, else one selector for
  // the sample dates from start to end, both included.
  TQuarloPtr<TGClass_PreSelection> CreatePreSelection() const;
  // A year that does not begin in January is named by the year of its end.
  bool CheckYearCaptionJan() const { return StartMonth() > 1 && YearCaptionJan(); }

 protected:
  TGClass_ReportYearStat() = default;
};

// --- lab report --------------------------------------------------------------------------------

class TGClass_CompList;
class TGClass_GReport;
class TGClass_GReportCell;
class TGClass_MeasurementDescription;
class TGClass_ReportCols;
class TMEMClass_MesValueExtension;

// The number of lab columns a lab report appends to its sample table.
constexpr int LaborColumnCount = 61;
// The field names of the lab columns, by index.
extern const char* const LaborColumnNames[LaborColumnCount];

// A prepared value of a parameter row: the content of one field of the sample table.
struct TLaborCellContent {
  qint32 FldIndex = -1;
  QString CellContent;
};
// The prepared values that every row of one parameter receives.
using TLaborParameter = QList<TLaborCellContent>;

// A comparison list the report columns name by "%LCVALUE:" group "#" list.
struct TLaborListCompareReference {
  QString FieldName;
  QString DatType;
  TGClass_CompList* CompList = nullptr;  // not owned
};

class TGClass_ReportLabor : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ReportLabor, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, LaborLines, TGClass_ReportLaborLines, 1),
                    (Bool, 2, ShowMultiAnalyses),
                    (Word16, 3, MultiAnalysesCount, 1))
 public:
  void InitRuntime() override;
  void FreeRuntime() override;
  QString GetUserClassName() override { return ResStr(3681); }
  qint32 GetImageIndex() override { return 205; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }
  // Several analyses side by side: shown and more than one.
  bool UsesMultiAnalyses() const { return ShowMultiAnalyses() && MultiAnalysesCount() > 1; }
  // The data types the rows use, in row order, each once.
  void GetUsedDatTypes(QStringList& AList) const;
  // The first measurement-program row's type and program; false (outputs untouched) without.
  bool GetMesProgram(QString& DatType, QString& MesProgName) const;
  bool SetMesProgram(const QString& DatType, const QString& MesProgName);

  // Appends the 61 lab columns, the list-comparison fields (only with AddLCValues) and the
  // fields of the further analyses.
  void AddLaborParams(TGClass_FieldDefs* DestFields, bool AddLCValues);
  // The lab columns as macros of a parameter tree.
  void AddLaborParameters(TGClass_QuarloTree* Tree);
  // The comparison lists the report columns name, per data type that has them.
  void PrepareListCompareReferences();
  // The prepared values of every parameter row, in the order rows are written.
  void PrepareLaborParameters(int ALaborStart, TGClass_MeasurementDescription* APrjInv);
  // A new grid report (the caller's) of the samples of DataTable, one line per row
  // definition and sample; nullptr without a table or columns. The rows are computed on a
  // copy of DataTable, which stays as it was.
  TQuarloPtr<TGClass_GReport> CreateGReportFromData(TGClass_QuarloObject* QuarloObject, const TGClass_Table* DataTable,
                                                    quint8 DefaultTrc, const QString& AUnitSystem,
                                                    const TGClass_ReportCols* ReportCols, bool RemoveDuplicateLines,
                                                    bool RemoveEmptyMeasurementLines, bool RemoveEmptyLines,
                                                    int EmptyCheckCol, TGClass_MeasurementDescription* APrjInv,
                                                    bool ARemoveLinesDistinct);
  // Copies of Source's records, each carrying CurrentObject; a Source of other fields than
  // the first one is ignored.
  void AppendToObjectData(const TGClass_Table* Source, TG_Quarlo* CurrentObject);
  void DoneObjectData() { ObjectData.reset(); }

  // run-time
  qint32 LaborStart = 0;  // the index of lab column 0 in the sample table
  qint32 MultiAnalysesStartFld = -1;
  qint32 LCValuesStartFld = -1;
  TQuarloPtr<TGClass_Table> ObjectData;
  QList<TLaborParameter> LaborParameters;
  QList<TLaborListCompareReference> ListCompareReferences;

 protected:
  TGClass_ReportLabor() = default;

 private:
  TLaborParameter PrepareLaborParameter(const QString& D, const QString& P, TGClass_MeasurementDescription* APrjInv) const;
  void MesProgramParameterNames(const QString& ADatType, const QString& AMesProgName, QStringList& AList) const;
  friend class TLaborReportRun;
};

// --- plausibility report -----------------------------------------------------------------------

class TGClass_PlausiCalculator : public TG_Quarlo {
  QUARLO_CLASS(TGClass_PlausiCalculator, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Plausibilities, TGClass_Plausibilities, 1),
                    (Enum, 2, PlausiPresentation, TPlausiPresentation, pp_ShowImplausible))
 public:
  QString GetUserClassName() override { return ResStr(5767); }
  qint32 GetImageIndex() override { return 286; }
  quint16 GetClassChangeMsg() override { return 203; }
  void InitRuntime() override;
  void FreeRuntime() override;

  // The message field of the rule at APosition: "%P", the position, "_" and the name.
  static QString MessageFieldName(int APosition, const QString& AName);
  // The rules' message fields as macros of a parameter tree.
  void BuildPlausiCalculatorParameters(TGClass_QuarloTree* Tree) const;
  // A copy of ADataTable (the caller's) with the shifted-variable and message fields, every
  // record tested, and, unless every record is shown, only the records the presentation
  // keeps. ADataTable itself is left as it is, so a loop over selections does not grow it.
  // QuarloObject supplies the general-data macros; without one a blank object does.
  TQuarloPtr<TGClass_Table> CalculatePlausis(TGClass_QuarloObject* QuarloObject, const TGClass_Table* ADataTable);
  // Tests the record ADS of ADataTable against every rule (on a copy of the table), sets
  // each rule's IsPlausible and fills AList (cleared first) with the message of every
  // failing rule, in rule order, the rule as the entry's object.
  void CalculatePlausisOnSingleDS(TGClass_QuarloObject* AQuarloObject, const TGClass_Table* ADataTable,
                                  const TGClass_Record* ADS, TStringList& AList);

  // run-time: the field macros of all rules, sorted, each once, without their dollars
  QStringList AllMacroVariables;

 protected:
  TGClass_PlausiCalculator() = default;
};

// --- grain-size reports ------------------------------------------------------------------------

class TGClass_ReportGrainConfigA : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ReportGrainConfigA, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Font, TGClass_Font, 1),
                    (Byte, 2, Decimals, 2),
                    (Word16, 3, BasicCellWide, 193),
                    (Byte, 4, DrawHeader, 1),
                    (String, 5, Row1, ResStr(5475)),
                    (String, 6, Row2, ResStr(5476) + u' ' + ResStr(5310)),
                    (String, 7, Row3, ResStr(5477) + u' ' + ResStr(5310)),
                    (String, 8, Row4, ResStr(5433) + u' ' + ResStr(5303)),
                    (String, 9, Row5, ResStr(4825)),
                    (String, 10, Row6, ResStr(5478) + u' ' + ResStr(5310)),
                    (String, 11, Row7, ResStr(5479) + u' ' + ResStr(5310)),
                    (String, 12, Row8, ResStr(5312)),
                    (Child, 13, BackGround, TGClass_GraphicSign, 2),
                    (Child, 14, FontHeader, TGClass_Font, 3))
 public:
  QString GetUserClassName() override { return ResStr(5795); }
  qint32 GetImageIndex() override { return 290; }
  quint16 GetClassChangeMsg() override { return 203; }

 protected:
  TGClass_ReportGrainConfigA() = default;
};

class TGClass_ReportGrainConfigF : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ReportGrainConfigF, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Font, TGClass_Font, 1),
                    (Word16, 2, BasicCellWide, 190),
                    (Byte, 3, DrawHeader, 1),
                    (String, 4, Row1, ResStr(5433) + u' ' + ResStr(5303)),
                    (String, 5, Row2, ResStr(4831)),
                    (String, 6, Row3, ResStr(5311)),
                    (String, 7, Row4, ResStr(5312)),
                    (Child, 8, BackGround, TGClass_GraphicSign, 2),
                    (Child, 9, FontHeader, TGClass_Font, 3),
                    (String, 10, Row5, ResStr(4829)))
 public:
  // "Sieve analysis" as child 14 of its report, "Presieve" otherwise.
  QString GetUserClassName() override { return ResStr(Ident() == 14 ? 5794 : 5695); }
  qint32 GetImageIndex() override { return 288; }
  quint16 GetClassChangeMsg() override { return 203; }

 protected:
  TGClass_ReportGrainConfigF() = default;
};

class TGClass_ReportGrainConfigMain : public TG_Quarlo {
  QUARLO_CLASS(TGClass_ReportGrainConfigMain, TG_Quarlo)
  QUARLO_PROPERTIES((Child, 1, Font, TGClass_Font, 1),
                    (String, 2, Params),
                    (Word32, 3, Wide, 350))
 public:
  QString GetUserClassName() override { return ResStr(5389); }
  qint32 GetImageIndex() override { return 307; }
  quint16 GetClassChangeMsg() override { return 203; }
  TG_Quarlo* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

 protected:
  TGClass_ReportGrainConfigMain() = default;
};
