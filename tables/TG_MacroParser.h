#pragma once
// The macro parser: computes what the system's rule texts say about one record of a table.
// Calculation formulas write their results into destination fields, plausibility rules mark
// a record plausible or not with a message, single formula texts give a number. The "$"
// parameters of all texts are collected once (one reference per distinct parameter), their
// kind is decided (a field of the record's table, of a measurement data type, a statistic,
// a field or translation of the loaded object, a design profile, a GIS or table function, a
// system value, a constant or a mean), their values are fetched, formatted and put into the
// final texts, which the formula tree (formulas) or the selection engine (rules) evaluates.
//
// What the parser reads from the subsystems above the tables comes through the interfaces
// of tables/TG_Interfaces.h; without one of them its parameters count as missing.
//
// Values never become syntax: a value enters a numeric text only as one plain number token
// or, where the rule text writes the parameter between apostrophes, as one text literal
// whose apostrophes are escaped; in conditions the values are operands of the selection
// engine; the inventory id of a statistic over the same object is compared in code. A rule
// text longer than MaxRuleTextLength characters or with more than MaxParameterOccurrences
// parameter places, more than MaxParameters distinct parameters in one evaluation, or mean
// terms nested deeper than MaxMeanDepth end in an EQuarloError; a formula nested deeper than
// the formula tree builds ends in the tree's build error.
//
// Statistic parameters over the record's table ("MIN>A", "MAX>A", "COUNT>A") are computed
// once per table, field and condition in one evaluation and then read for every record: an
// evaluation is one call of CalculateRecordFormulas, CalculateRecordPlausibilities or
// CalculateRecordFormula, or, for a caller that evaluates many records of a table, the life
// of a TTableEvaluation. The statistics are dropped when the evaluation ends, when the parser
// stores a result into a field they were computed over, and when the table's record count
// differs; a caller that changes the table otherwise inside a TTableEvaluation calls
// DropTableStatistics.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"
#include "tables/TG_CalcFormula.h"
#include "tables/TG_FormulaOptions.h"
#include "tables/TG_Interfaces.h"
#include "tables/TG_Macro.h"
#include "tables/TG_Plausibility.h"

class TGClass_Table;
class TGClass_Record;
class TGClass_FieldDefs;
class TGClass_TableStructure;
class TGClass_CompListGroup;
struct TTG_ValidInfo;


enum TPlausibilityCalculationOption : quint8 {
  tplclcopt_DontCalcEmptyParameters = 0,
  tplclcopt_ObjectTranslateMacro = 1,
};
using TPlausibilityCalculationOptions = quint8;
constexpr TPlausibilityCalculationOptions PlausibilityOption(TPlausibilityCalculationOption O) {
  return TPlausibilityCalculationOptions(1u << O);
}

// Save options of measurement records (bit n is 1 shl n): an update that leaves the
// registry row alone (the formulas may change it), new SMPIDs from the registry for a bulk
// write, an insert that keeps the record's SMPID.
enum TMESSaveOption : quint8 { msop_WithOutMESREGUpdate = 0, msop_NewSMPID = 1, msop_KeepSMPID = 2 };
using TMESSaveOptions = quint8;

// Messages of the parser.
inline constexpr quint16 QX_ParserPlausibilityWarnings = 3527;
inline constexpr quint16 QX_ParserPlausibilityErrors = 7491;
inline constexpr quint16 QX_ParserFileMissing = 3692;
inline constexpr quint16 QX_ParserFieldMissing = 8472;
inline constexpr quint16 QX_ParserGISSourceNoValue = 11206;
inline constexpr quint16 QX_ParserGISSourceFileMissing = 11207;
inline constexpr quint16 QX_ParserRuleTextTooLong = 19407;

// Claims the shared progress window for its life, when no one else holds it, and releases
// its own claim at the end, also after an error.
class TProgressWindowClaim {
 public:
  TProgressWindowClaim();
  ~TProgressWindowClaim();
  TProgressWindowClaim(const TProgressWindowClaim&) = delete;
  TProgressWindowClaim& operator=(const TProgressWindowClaim&) = delete;

 private:
  QString FToken;
};

// The extreme values of a field over a set of records, kept so that one record can be left
// out without a second pass: the smallest value with its (first) record and the smallest
// value of all other records, the same for the largest.
struct TMacroStatisticExtremes {
  int Count = 0;  // records in the set, with or without a value
  bool HasMin = false, HasMin2 = false, HasMax = false, HasMax2 = false;
  double Min = 0, Min2 = 0, Max = 0, Max2 = 0;
  const TGClass_Record* MinRecord = nullptr;
  const TGClass_Record* MaxRecord = nullptr;
  void Add(double AValue, const TGClass_Record* ARecord);
  // The extreme without AExcluded (nullptr: of all); false when there is none.
  bool Extreme(bool AMinimum, const TGClass_Record* AExcluded, double& AValue) const;
};

// The statistics of one field of one table under one condition: of all records of the set,
// or (ByINVID) of the records of each inventory id.
struct TMacroStatisticEntry {
  const TGClass_Table* Table = nullptr;
  int Field = -1;
  QString Condition;
  bool ByINVID = false;
  bool NegativeAllowed = false;
  int RecordCount = 0;  // of the table when the entry was computed
  TMacroStatisticExtremes All;
  QHash<QString, TMacroStatisticExtremes> Groups;
};

class TGClass_MacroParser : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MacroParser, TG_Quarlo)
 public:
  // One evaluation of many records: the statistics of the table are kept from the first
  // record to the last (see above). Nests; the statistics are dropped when the outermost ends.
  class TTableEvaluation {
   public:
    explicit TTableEvaluation(TGClass_MacroParser* AParser) : FParser(AParser) { ++FParser->FEvaluationDepth; }
    ~TTableEvaluation() { FParser->EndEvaluation(); }
    TTableEvaluation(const TTableEvaluation&) = delete;
    TTableEvaluation& operator=(const TTableEvaluation&) = delete;

   private:
    TGClass_MacroParser* FParser;
  };
  // Drops the kept statistics of ATable (nullptr: of every table) over AField (-1: every field).
  void DropTableStatistics(const TGClass_Table* ATable = nullptr, int AField = -1) const;
  // How many statistics were computed (passes over a table) since the parser was made.
  int TableStatisticPasses() const { return FStatisticPasses; }

  static constexpr int MaxRuleTextLength = 32768;
  static constexpr int MaxParameters = 256;            // distinct parameters of one evaluation
  static constexpr int MaxParameterOccurrences = 1024;  // "$...$" places in one rule text
  static constexpr int MaxMeanDepth = 8;

  void InitRuntime() override;
  void FreeRuntime() override;

  TGClass_Macros* Macros() const { return FMacros.get(); }
  TGClass_MacroParameters* ParameterReferences() const { return FReferences.get(); }
  TGClass_Plausibilities* Plausibilities() const { return FPlausibilities.get(); }
  TGClass_CalcFormulas* Formulas() const { return FFormulas.get(); }
  QStringList FormulaActions;
  QList<qint32> CalculatedFields;

  QString DataTypeDescriptor;
  TFormulaCalculationOptions FormulaCalculationOptions = 0;
  QString DataBaseUserName;
  IQuarloParserMeasurements* MeasurementDescription = nullptr;  // not owned
  IQuarloParserObjectTypes* ObjectTypeDefinitions = nullptr;    // not owned
  IQuarloParserGIS* GIS = DefaultParserGIS();                    // not owned
  IQuarloParserLayouts* Layouts = DefaultParserLayouts();        // not owned

  std::function<IQuarloParserObject*(const QString& INVID)> OnGetQuarloObject;
  std::function<QString(const QString& INVID)> OnGetQuarloObjectDescriptor;
  std::function<TGClass_Record*(TGClass_Record* CurrentMesRecord)> OnGetOriginalRecord;
  std::function<TGClass_Table*(const QString& ParserDataType, const QString& RelatedDataType)> OnGetDataTypeData;
  // The ion balance of a water analysis record over the table's fields ("%IONB"); false when
  // the record gives none. Set by the measurement subsystem; without it "%IONB" is missing.
  std::function<bool(const TGClass_FieldDefs* FieldDefs, const TGClass_Record* Record, double& Value)> OnGetIonBalance;
  // The comparison-list group of that name for a data type ("%LCCLASS:"); nullptr when
  // unknown. Set by the measurement subsystem; without it the class is empty.
  std::function<const TGClass_CompListGroup*(const QString& DataType, const QString& GroupName)> OnFindCompListGroup;

  bool HasOption(TFormulaCalculationOption O) const { return (FormulaCalculationOptions & FormulaOption(O)) != 0; }

  // --- plausibility rules
  void InitializePlausibilities(const TGClass_Plausibilities* SourcePlausibilities, TPlausiTypes PlausiTypes);
  void InitializeSinglePlausibility(const QString& SinglePlausibility);
  void CalculateRecordPlausibilities(TGClass_Record* ARecord, TPlausibilityCalculationOptions Options);
  void SetPlausibilityValidInfo(TTG_ValidInfo& ValidInfo) const;
  bool HasPlausibleReadOnlyCondition() const;

  // --- calculation formulas
  void CalculateRecordFormulas(const TGClass_CalcFormulas* ASourceFormulas, TGClass_Record* ARecord, int AFieldIndex,
                               TMESSaveOptions& AMESSaveOptions);
  void CalculateRecordFormulas(const TGClass_CalcFormulas* ASourceFormulas, TGClass_Record* ARecord, int AFieldIndex);
  TGClass_CalcFormula* InitializeSingleFormula(const QString& SingleFormula, bool OnlyComplete);
  void CalculateSingleFormula(TGClass_CalcFormula* Formula, TGClass_Record* Record);
  void AddActions(QStringList& DestinationList) const;

  // --- one formula text
  void InitializeRecordFormula(const QString& Formel, const TGClass_FieldDefs* RecordFields,
                               TFormulaCalculationOptions CalculationOptions);
  double CalculateRecordFormula(TGClass_Record* ARecord, bool& CalculationOK);

  // --- internal steps, public for the tests and for derived evaluations
  void ClearParser();
  void AssignParserSettings(TGClass_MacroParser* Destination) const;
  void PrepareParameterReferences();
  void RemoveParametersOfType(TMacroParameterType AType);
  void RemoveParametersOfState(TMacroParameterState AState, bool IgnoreTextParams);
  void ResolveDataTypeParameters(bool WithStatistics);
  void FetchDataTypeValues(TGClass_Record* Record, bool WithStatistics);
  void ResolveSubDataTypeParameters();
  void FetchSubDataTypeStatistics(TGClass_Record* Record);
  void ResolveRecordStructureParameters(const TGClass_FieldDefs* FieldDefs);
  void FetchRecordValues(TGClass_Record* Record);
  void TakeRecordValue(TGClass_MacroParameter* Parameter, const TGClass_Record* Record) const;
  void CalculateTableStatistic(TGClass_MacroParameter* Parameter, TGClass_Record* AExcludeRecord, bool WithINVID) const;
  void FetchOriginalValues(TGClass_Record* Record);
  void FetchRelatedDataTypeValue(TGClass_MacroParameter* Parameter, TGClass_Table* RelatedData,
                                 TGClass_Record* Record) const;
  void ResolveSystemParameters(TGClass_Record* Record, TGClass_CalcFormula* Formula);
  void ResolveConstantParameters();
  void CalculateMeanParameters(TGClass_Record* Record);
  void EvaluateFormulaCondition(TGClass_CalcFormula* Formula, TGClass_Record* Record);
  void SetFormulaCalculationState(TGClass_CalcFormula* Formula) const;
  void StoreFormulaResult(TGClass_CalcFormula* Formula, TGClass_Record* Record);
  void MarkLastValidFormulas(TGClass_Record* Record);

  // --- object parameters
  bool ResolveObjectParameters(const TGClass_TableStructure* TableStructure, const QString& INVID, bool Translate);
  void FetchObjectValues(IQuarloParserObject* Object, TGClass_Record* Record, const QString& ASearchINVID);
  void FetchDesignProfileValues(IQuarloParserObject* Object, TGClass_Record* Record);
  void FetchEGISValues(IQuarloParserObject* Object, TGClass_Record* Record, TGClass_CalcFormula* Formula);
  void FetchTableFunctionValues(IQuarloParserObject* Object, TGClass_Record* Record);
  QString EvaluateEGISFunction(IQuarloParserObject* Object, TGClass_Record* Record, const QStringList& Params);
  QString EvaluateLayoutFunction(TGClass_Record* Record, const QStringList& Params, TGClass_CalcFormula* Formula);

  // The design-profile value or area at a depth over the rows of a profile table (depth
  // field and value field given); empty when the rows give none.
  static QString DesignProfileValueAt(const TGClass_Table* Profile, int DepthField, int ValueField, double Depth);
  static QString DesignProfileAreaTo(const TGClass_Table* Profile, int DepthField, int ValueField, double Depth);

 protected:
  TGClass_MacroParser() = default;

 private:
  // Passes a changed reference on to the equal parameters of every macro.
  void PassParsing(const TGClass_MacroParameter* Reference);
  void PassValue(const TGClass_MacroParameter* Reference);
  // Runs the object steps for a record; true when the object was needed and delivered.
  bool RunObjectSteps(TGClass_Record* Record, const QString& INVID, bool Translate, TGClass_CalcFormula* Formula,
                      IQuarloParserObject*& Object);
  TGClass_Macro* AddRuleMacro(const QString& Text, TMacroType Type);

  TQuarloPtr<TGClass_Macros> FMacros;
  TQuarloPtr<TGClass_MacroParameters> FReferences;
  TQuarloPtr<TGClass_Plausibilities> FPlausibilities;
  TQuarloPtr<TGClass_CalcFormulas> FFormulas;
  // The kept statistics of the current evaluation and the pass that fills them.
  const TMacroStatisticEntry& TableStatisticEntry(const TGClass_Table* Table, int Field, const QString& Condition,
                                                  bool ByINVID, bool NegativeAllowed) const;
  void EndEvaluation();
  mutable QList<std::shared_ptr<TMacroStatisticEntry>> FStatistics;
  mutable int FStatisticPasses = 0;
  int FEvaluationDepth = 0;
  int FMeanDepth = 0;
  bool FMissingParameters = false;  // one formula text: a parameter named nothing known
};

// Creates a parser, calls InitializeRecordFormula and CalculateRecordFormula, frees it.
double CalculateRecordFormulaValue(const QString& Formel, TGClass_Record* ARecord, const TGClass_FieldDefs* RecordFields,
                                   bool& CalculationOK, TFormulaCalculationOptions CalculationOptions);
