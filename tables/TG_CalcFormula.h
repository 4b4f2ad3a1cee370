#pragma once
// Calculation formulas of a table: the value of one destination field computed from other
// values of the record, their options and states, the ordered list of formulas, and the
// formula file (".QCF") in which lists are exchanged.

#include <QString>
#include <QStringList>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/Quarlo.Streams.h"
#include "objectmodel/TG_OBJ.h"

#include "tables/TG_FieldDefs.h"

enum TCalcFormulaAction : qint16 { tcfa_Nothing = 0, tcfa_CopyRecord = 1 };
enum TCalcFormulaDTL : quint8 { tcfdtl_max = 0, tcfdtl_min = 1, tcfdtl_zero = 2, tcfdtl_value = 3 };
enum TFormulaConditionState : quint8 {
  tfcnds_WithoutCondition = 0,
  tfcnds_ConditionTrue = 1,
  tfcnds_ConditionFalse = 2,
  tfcnds_ConditionNotChanged = 3,
};
enum TFormulaCalculationState : quint8 {
  tfcalcs_Unknown = 0,
  tfcalcs_NotCalculatedOnlyComplete = 1,
  tfcalcs_NotCalculatedNoRecordValues = 2,
  tfcalcs_NotCalculatedConditionFalse = 3,
  tfcalcs_NotCalculatedConditionNotChanged = 4,
  tfcalcs_CalculatedStarted = 5,
  tfcalcs_Calculated = 6,
  tfcalcs_CalculatedError = 7,
  tfcalcs_CalculatedNoOverwrite = 8,
  tfcalcs_CalculatedNotLastValid = 9,
};

// The bits of Options (bit 0 is the lowest).
namespace CalcFormulaOpt {
inline constexpr int Active = 2, Overwrite = 3, OnlyComplete = 4, ExecuteOnDuplicate = 6, DTLZero = 7,
                     LastValid = 8, FPSUnits = 10, DTLMin = 11, ExecuteOnDestReadOnly = 12, DTLValue = 13,
                     ObjectChangeOnly = 14, ObjectTranslateMacro = 15, ObjectEditOnly = 16,
                     ObjectCreateOnly = 17;
}

// The filter of the file dialogs of formula files: message 5379.
inline constexpr quint16 QX_CalcFormulaFileFilter = 5379;

class TGClass_CalcFormula : public TG_Quarlo {
  QUARLO_CLASS(TGClass_CalcFormula, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Name),
                    (String, 2, Formula),
                    (String, 3, Condition),
                    (Int32, 4, Options),
                    (String, 5, Destination),
                    (Bool, 6, ProvideText),
                    (Bool, 7, ExecOnCondResChange),
                    (String, 8, DestinationDataType),
                    (Int16, 9, Action, tcfa_Nothing),
                    (String, 10, EventField),
                    (String, 11, DetectionLimitValue),
                    (String, 12, Comment))
 public:
  static constexpr quint16 ClassID = 822;

  // Run-time state, filled by the evaluation of the tables' macro parser.
  bool ForExport = false;
  TQuarloPtr<TGClass_FieldDef> DestinationField;  // a copy of the destination's definition
  qint32 DestinationFieldIndex = -1;
  QString CalculationResult;
  QString CalculationError;
  TFormulaCalculationState CalculationState = tfcalcs_Unknown;
  TFormulaConditionState ConditionState = tfcnds_WithoutCondition;

  bool OptionBit(int Bit) const { return (quint32(Options()) >> Bit) & 1u; }
  void SetOptionBit(int Bit, bool Value);
  bool Active() const { return OptionBit(CalcFormulaOpt::Active); }
  void SetActive(bool V) { SetOptionBit(CalcFormulaOpt::Active, V); }
  bool Overwrite() const { return OptionBit(CalcFormulaOpt::Overwrite); }
  void SetOverwrite(bool V) { SetOptionBit(CalcFormulaOpt::Overwrite, V); }
  bool OnlyComplete() const { return OptionBit(CalcFormulaOpt::OnlyComplete); }
  void SetOnlyComplete(bool V) { SetOptionBit(CalcFormulaOpt::OnlyComplete, V); }
  bool ExecuteOnDuplicate() const { return OptionBit(CalcFormulaOpt::ExecuteOnDuplicate); }
  void SetExecuteOnDuplicate(bool V) { SetOptionBit(CalcFormulaOpt::ExecuteOnDuplicate, V); }
  bool LastValid() const { return OptionBit(CalcFormulaOpt::LastValid); }
  void SetLastValid(bool V) { SetOptionBit(CalcFormulaOpt::LastValid, V); }
  bool FPSUnits() const { return OptionBit(CalcFormulaOpt::FPSUnits); }
  bool ExecuteOnDestReadOnly() const { return OptionBit(CalcFormulaOpt::ExecuteOnDestReadOnly); }
  void SetExecuteOnDestReadOnly(bool V) { SetOptionBit(CalcFormulaOpt::ExecuteOnDestReadOnly, V); }
  bool ObjectChangeOnly() const { return OptionBit(CalcFormulaOpt::ObjectChangeOnly); }
  void SetObjectChangeOnly(bool V) { SetOptionBit(CalcFormulaOpt::ObjectChangeOnly, V); }
  bool ObjectTranslateMacro() const { return OptionBit(CalcFormulaOpt::ObjectTranslateMacro); }
  void SetObjectTranslateMacro(bool V) { SetOptionBit(CalcFormulaOpt::ObjectTranslateMacro, V); }
  bool ObjectEditOnly() const { return OptionBit(CalcFormulaOpt::ObjectEditOnly); }
  void SetObjectEditOnly(bool V) { SetOptionBit(CalcFormulaOpt::ObjectEditOnly, V); }
  bool ObjectCreateOnly() const { return OptionBit(CalcFormulaOpt::ObjectCreateOnly); }
  void SetObjectCreateOnly(bool V) { SetOptionBit(CalcFormulaOpt::ObjectCreateOnly, V); }
  // Bit 7 before bit 11 before bit 13; none of them: tcfdtl_max.
  TCalcFormulaDTL DTLType() const;
  // Clears bits 7, 11 and 13, then sets the one of the value (none for tcfdtl_max).
  void SetDTLType(TCalcFormulaDTL Value);

  TCalcFormulaAction GetAction() const { return TCalcFormulaAction(Action()); }
  void SetAction(TCalcFormulaAction Value) { TG_Quarlo::SetPVInt16(9, qint16(Value)); }
  // "§T>" + Formula when the formula yields text, else Formula.
  QString MacroForParser() const;
  // Formula has "+" and none of "-", "*", "/".
  bool IsSumFormula() const;
  // The action number, "|" and DestinationDataType; empty for tcfa_Nothing.
  QString ActionIdent() const;
  // The result; for a double destination converted into the unit the user edits in, with
  // the unit symbol after a blank.
  QString UICalculationResult() const;
  bool IsEGISFormula() const;
  // For a GIS formula without a "Source" value in its last brackets: the system library
  // folder + Destination + ".geojson"; empty otherwise.
  QString GetRequiredFileName() const;
  QString GetRequiredFileNameInstall() const;
  bool HasRequiredFileName() const { return !GetRequiredFileName().isEmpty(); }
  qint32 GetCalculationStateImage() const;
  QString GetCalculationStateHint() const;
  // Whether the formula may be edited in its frame: only with the editing of system data
  // allowed, and then as the nearest owner that decides it answers (a measurement data
  // type); true where no owner decides.
  bool FRAME_CanEdit() const;

  void InitRuntime() override;
  void FreeRuntime() override;
  void AssignRuntime(TG_Quarlo* Source) override;
  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 382; }
  bool ExportQuarloClass() override;
  void GetJSONExportPropertyNames(QStringList& AList) override;
  bool CollectionCompareItemID(QString& ID) override;
  bool ClassIsValid(TG_Quarlo* AClass, TTG_ValidInfo& ValidInfo) override;
  bool BuildParameterTree(TG_Quarlo* PropQuarlo, qint32 PropID, TGClass_QuarloTree* Tree,
                          QString& InfoHint) override;

 protected:
  TGClass_CalcFormula() = default;

 private:
  bool GISSourceGiven() const;
};

class TGClass_CalcFormulas : public TG_Quarlo, public IQuarloStream {
  QUARLO_CLASS(TGClass_CalcFormulas, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_CalcFormula))
 public:
  static constexpr quint16 ClassID = 823;

  TGClass_CalcFormula* CalcFormula(int Index) const;  // nullptr outside the list
  TGClass_CalcFormula* AddCalcFormula() { return AddItemOf<TGClass_CalcFormula>(this); }

  bool HasActiveFormulas() const;
  bool HasDestinationActive(const QString& AFieldName) const;
  bool HasFieldDestination(const QString& AField_Name) const;
  bool HasEGISFormulas(bool AAlsoActive) const;
  void DeaktivateAll();
  void RemoveFPSFormulas();
  void GetRequiredFileNames(QStringList& AList) const;
  void GetRequiredFileNamesInstall(QStringList& AList) const;

  // IQuarloStream: "Quarlo-CalcFormulas", versions 1 and 1, old class id 0.
  TSTMIdf GetStmIdf(qint16& OldStreamClassID) override;

  void InitHelp() override;
  QString GetUserClassName() override;
  qint32 GetImageIndex() override { return 382; }
  // Asks the bridge's save dialog for a ".QCF" file and saves the list to it.
  void AfterExportQuarloClass() override;
  // Loads a ".QCF" file chosen in the bridge's open dialog and hands both lists to its
  // comparison dialog; false without both events or when a step stops.
  bool ImportCollectionClass() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_CalcFormulas() = default;
};
