#pragma once
// Macros: one rule text (a formula, a text template or a condition) with the "$" parameters
// that occur in it. A parameter is found and split here, its value is formatted for its
// macro (missing and empty values, default values, detection limits, dictionary recoding,
// texts before and after), and the final text is built from the values. The macro parser
// of the tables resolves the parameters and fills their values.

#include <QString>

#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"
#include "tables/TG_FieldDefs.h"
#include "tables/TG_Record.h"

enum TMacroType : quint8 { mpmact_Numeric = 0, mpmact_Text = 1, mpmact_Condition = 2 };
enum TMacroParameterType : quint8 {
  mpaty_undefined = 0,
  mpaty_QuarloObject = 1,
  mpaty_DesignProfile = 2,
  mpaty_DataType = 3,
  mpaty_RelatedDataType = 4,
  mpaty_SubDataType = 5,
  mpaty_System = 6,
  mpaty_Constant = 7,
  mpaty_Mean = 8,
  mpaty_RecordStructure = 9,
  mpaty_EGISFunction = 10,
  mpaty_TableFunction = 11,
  mpaty_QuarloObjectTranslate = 12,
};
enum TMacroParameterState : quint8 {
  mpast_undefined = 0,
  mpast_ParameterMissing = 1,
  mpast_EmptyValue = 2,
  mpast_RecordValue = 3,
};
enum TMacroParameterFormat : quint8 {
  mpfmt_without = 0,
  mpfmt_OriginalValue = 1,
  mpfmt_CalcDetectionLimit = 2,
  mpfmt_UseDefaultValue = 3,
  mpfmt_DictionaryRecode = 4,
  mpfmt_CalcMean = 5,
};
enum TMacroStatisticType : quint8 {
  mpstat_None = 0,
  mpstat_Min = 1,
  mpstat_Max = 2,
  mpstat_Sum = 3,
  mpstat_Count = 4,
  mpstat_Mean = 5,
  mpstat_StdDev = 6,
  mpstat_Variance = 7,
  mpstat_VarianceCoeff = 8,
};

// True when Text (trimmed) is one plain number: an optional sign, digits with at most one
// decimal separator ("." or ","), an optional exponent. Only such a text may enter a numeric
// macro as a value; anything else would be formula syntax.
bool IsMacroNumberToken(const QString& Text);
// Text as one text literal of the formula language: between apostrophes, an apostrophe
// inside standing as the character the selection engine uses for it, so the text cannot
// end the literal.
QString MacroTextLiteral(const QString& Text);

class TGClass_Macro;

class TGClass_MacroParameter : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MacroParameter, TG_Quarlo)
  QUARLO_PROPERTIES((Enum, 1, ParameterType, TMacroParameterType, mpaty_undefined),
                    (Enum, 2, ParameterState, TMacroParameterState, mpast_undefined),
                    (Enum, 3, ParameterFormat, TMacroParameterFormat, mpfmt_without),
                    (String, 4, ParameterRelation),
                    (String, 5, Parameter),
                    (Child, 6, ParameterDef, TGClass_FieldDef),
                    (Int16, 7, ParameterIndex, -1),
                    (String, 8, TextBefore),
                    (String, 9, TextAfter),
                    (String, 10, Format),
                    (String, 11, RecordCondition),
                    (String, 12, QuarloObjectTableName),
                    (String, 13, QuarloObjectFieldName),
                    (String, 14, DataTypeDescriptor),
                    (String, 15, RecordValue),
                    (Bool, 16, BelowDetectionLimit),
                    (Real, 17, BelowDetectionValue),
                    (String, 18, FinalValue),
                    (Int16, 19, DepthFieldIndex, -1),
                    (Enum, 20, StatisticType, TMacroStatisticType, mpstat_None))
 public:
  static constexpr quint16 ClassID = 1095;

  // The macro that holds this parameter (through its parameter list); nullptr without one.
  TGClass_Macro* OwnerMacro() const;
  // The owning macro is only shown (TGClass_Macro::ShownOnly).
  bool ShownOnlyMacro() const;
  // The type of the owning macro; mpmact_Numeric without an owner.
  TMacroType OwnerMacroType() const;
  // The field definition is a text or memo field.
  bool IsTextParameter() const;

  // "B", "D", "M", "O", "R" (capitals only) as the first character of Format.
  void ParseFormatSettings();
  // Parameter and RecordCondition equal, letter case ignored.
  bool IsSameMacroParameter(const TGClass_MacroParameter* MacroParameter) const;
  void SetParsingInfo(const TGClass_MacroParameter* ParsedParameter);
  void SetValueInfo(const TGClass_MacroParameter* ParsedParameter);
  void ResetValueInfo() { SetParameterState(mpast_undefined); }
  void SetRecordValueFromString(const QString& Value);
  void SetRecordValueFromValue(const QString& Value, bool ABelowDetectionLimit);
  void UpdateParameterState();
  // "MIN", "MAX", "SUM", "COUNT", "MEAN", "STDDEV", "VARIANCE", "VARIANCECOEFF"
  // (letter case ignored); any other text leaves the statistic unchanged.
  void DetectStatisticType(const QString& StatisticOperator);
  // Computes FinalValue for the owner's macro type.
  void FormatValue();
  // Copies the field definition (nothing when Source is nullptr).
  void SetParameterDefFrom(const TGClass_FieldDef* Source);

  // Run-time: the value as one text, set by FormatValue (the recoded value, the default
  // value of an empty one, or empty); a numeric macro puts it in where its text writes the
  // parameter between apostrophes.
  QString LiteralValue;

 protected:
  TGClass_MacroParameter() = default;

 private:
  void FormatAsMissing(TMacroType AType);
  void RecodeDictionary();
  void TreatDetectionLimit();
};

class TGClass_MacroParameters : public TG_Quarlo {
  QUARLO_CLASS(TGClass_MacroParameters, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_MacroParameter))
 public:
  static constexpr quint16 ClassID = 1096;

  TGClass_MacroParameter* MacroParameter(int Index) const;  // nullptr outside the list
  TGClass_MacroParameter* AddMacroParameter() { return AddItemOf<TGClass_MacroParameter>(this); }
  TGClass_MacroParameter* FindMacroParameter(const QString& Parameter) const;
  TGClass_MacroParameter* FindMacroParameter(const TGClass_MacroParameter* Parameter) const;
  TGClass_MacroParameter* FindParameterRelation(const QString& Relation) const;  // case significant
  bool HasParametersState(TMacroParameterState AState) const;
  bool HasParametersType(TMacroParameterType AType) const;
  bool HasParametersFormat(TMacroParameterFormat AFormat) const;
  void RemoveParametersByState(TMacroParameterState AParameterState, bool AIgnoreTextParams);
  void RemoveParametersByType(TMacroParameterType AParameterType);
  void FormatValues();
  bool HasOnlyDetectionLimits() const;
  double GetMinBelowDetectionValue() const;
  double GetMaxBelowDetectionValue() const;
  bool HasTextParameter() const;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_MacroParameters() = default;
};

class TGClass_Macro : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Macro, TG_Quarlo)
  QUARLO_PROPERTIES((String, 1, Macro),
                    (Enum, 2, MacroType, TMacroType, mpmact_Numeric),
                    (String, 3, FinalMacro),
                    (Child, 4, MacroParameters, TGClass_MacroParameters),
                    (Child, 5, SelectionRecord, TGClass_Record),
                    (Child, 6, SelectionFieldDefs, TGClass_FieldDefs))
 public:
  static constexpr quint16 ClassID = 1097;

  // Appends the parameters of Macro that are not there yet (never removes one).
  void PrepareMacroParameters();
  void SetParsingInfo(const TGClass_MacroParameter* ParsedParameter);
  void SetValueInfo(const TGClass_MacroParameter* ParsedParameter);
  void ResetValueInfo();
  void FormatValues() { MacroParameters()->FormatValues(); }
  void BuildFinalMacro();
  // A text macro: FinalMacro without its first three characters; otherwise FinalMacro with
  // every "," turned into ".".
  QString GetCalculationMacro() const;
  QString CalculationMacro() const { return GetCalculationMacro(); }

  // Run time: a numeric macro that is only shown, never calculated (a rule's message): its
  // values enter as they are, texts included, since no formula reads them.
  bool ShownOnly = false;

 protected:
  TGClass_Macro() = default;
};

class TGClass_Macros : public TG_Quarlo {
  QUARLO_CLASS(TGClass_Macros, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_Macro))
 public:
  static constexpr quint16 ClassID = 1098;

  TGClass_Macro* MacroAt(int Index) const;  // nullptr outside the list
  TGClass_Macro* FindMacro(const QString& Macro) const;
  TGClass_Macro* CheckAddMacro(const QString& Macro, TMacroType MacroType);
  void SetParsingInfo(const TGClass_MacroParameter* ParsedParameter);
  void SetValueInfo(const TGClass_MacroParameter* ParsedParameter);
  void RemoveMacrosByState(TMacroParameterState AParameterState, bool AIgnoreTextParameter);
  void RemoveMacrosByType(TMacroParameterType AParameterType);
  bool HasMacroParameter(const QString& Parameter) const;
  void RemoveUselessParameterReferences(TGClass_MacroParameters* ParameterReferences) const;
  void FormatValues();
  void BuildFinalMacros();
  void ResetValueInfo();
  bool HasMacroParametersFormat(TMacroParameterFormat AFormat) const;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_Macros() = default;
};
