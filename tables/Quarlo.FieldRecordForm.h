#pragma once
// The record form of a field definition in the structure tables of a project database
// ("LOCSTRS" for location tables, "MESSTRS" for measurement data types), the rules by which
// the database layer decides whether a stored field must and can follow the system's
// definition, the comparison of a measurement parameter with the system's, and whether data
// of one field can be copied into another.
//
// The record is any numbered data record with SetStringValue/GetStringValue and a
// `ColEntries` map (the database layer's TQXO_DF_DataRecord), so this folder does not link the
// database layer.
//
// A field name read from a row must be a valid field name (IsValidFieldName) before the
// definition is used: names reach SQL text.

#include <QString>
#include <QStringList>

#include "tables/TG_FieldDefs.h"
#include "tables/TG_Interfaces.h"

// Values 0 to 17 of the measurement structure form.
QStringList FieldDFRecordValues(const TGClass_FieldDef& AField, const QString& DataTypeDesc);
// Values 0 to 12 of the location structure form (value 5: Field_Cnt + 1).
QStringList FieldDFRecordLocStrsValues(const TGClass_FieldDef& AField, const QString& TableDesc);
// Fills the field from values 1 to 17 of the measurement structure form (index = value
// number; missing values read as empty). Raises EQuarloError 30321 for a name that is no
// valid field name and the error of CheckBasicProperties (1896 to 1899 with 1900) for a bad
// row. ASetCurrentCaption: also the current-language caption := value 7.
void SetFieldFromDFRecordValues(TGClass_FieldDef& AField, const QStringList& AValues, bool ASetCurrentCaption);

template <class TRecord>
void GetDFRecord(const TGClass_FieldDef& AField, const QString& DataTypeDesc, TRecord& ADFRecord) {
  ADFRecord.ColEntries.clear();
  const QStringList values = FieldDFRecordValues(AField, DataTypeDesc);
  for (int k = 0; k < values.size(); ++k) ADFRecord.SetStringValue(k, values[k]);
}

template <class TRecord>
void GetDFRecordLocStrs(const TGClass_FieldDef& AField, const QString& TableDesc, TRecord& ADFRecord) {
  ADFRecord.ColEntries.clear();
  const QStringList values = FieldDFRecordLocStrsValues(AField, TableDesc);
  for (int k = 0; k < values.size(); ++k) ADFRecord.SetStringValue(k, values[k]);
}

template <class TRecord>
void SetFromDFRecord(TGClass_FieldDef& AField, const TRecord& ADFRecord) {
  QStringList values;
  for (int k = 0; k <= 17; ++k) values << ADFRecord.GetStringValue(k);
  SetFieldFromDFRecordValues(AField, values, false);
}

// The same from any record that offers the record interface; also sets the current-language
// caption to value 7.
void SetFromRecord(TGClass_FieldDef& AField, const IQuarloRecord& ARecord);

// The database update rules: self is the field as stored in the database.
bool DB_FieldNeedsUpdate(const TGClass_FieldDef& AField, const TGClass_FieldDef& ASysFieldDef);
bool DB_CanUpdateField(const TGClass_FieldDef& AField, const TGClass_FieldDef& ASysFieldDef);
bool DB_FieldNeedsStructureUpdate(const TGClass_FieldDef& AField, const TGClass_FieldDef& ASysFieldDef);

// Whether the laboratory special function of the core configuration is on ("LaborSolution"
// of [SpecialFunctions]; off without a core configuration).
bool LaboratoryFunctionOn();
// The database parameter differs from the system parameter in a setting the user sees.
bool MES_DiffSysConfig(const TGClass_FieldDef& AField, const TGClass_FieldDef& SysParam);
bool MES_DiffSysConfig(const TGClass_FieldDef& AField, const TGClass_FieldDef& SysParam, bool ALaboratoryFunction);

// Data of ASourceFieldDef can be copied into AField.
bool CanAssignData(const TGClass_FieldDef& AField, const TGClass_FieldDef& ASourceFieldDef);
// Turns the field into a time-stamp field with the caption "Timestamp" in every language.
void MES_SMPDateToTimeStamp(TGClass_FieldDef& AField);
