#pragma once
// The record interface: what code below the tables (the parameter views of a field's
// display units) and callers that must not depend on the record class use of one row of an
// in-memory table. The table record implements it; the interface does not control the
// record's lifetime (the record belongs to its table). Values are the stored texts of the
// record: integers in decimal, reals with ".", dates dd.mm.yyyy, date-times
// dd.mm.yyyy hh:nn:ss:zzz; field index -1 stands for a field that does not exist.

#include <QString>

#include "platform/DateTime.h"

class IQuarloRecord {
 public:
  static constexpr const char* IID = "{AA4AA393-21F2-4144-A28D-02DBF3F9D811}";
  virtual ~IQuarloRecord() = default;

  virtual void AddRecordValue(int AFieldIndex, const QString& Value) = 0;
  virtual void AddRecordValueInt(int AFieldIndex, qint32 Value) = 0;
  virtual void AddRecordValueDateTime(int AFieldIndex, TDateTime Value) = 0;
  virtual void AddRecordValueDate(int AFieldIndex, TDateTime Value) = 0;
  virtual void AddRecordValueReal(int AFieldIndex, double Value) = 0;
  virtual void SetValue(int AFieldIndex, const QString& AValue) = 0;
  virtual void SetValueInt(int AFieldIndex, qint32 AValue) = 0;
  virtual void SetValueReal(int FieldIndex, double Value, int Decimals) = 0;
  virtual void SetValueReal(int AFieldIndex, double AValue) = 0;
  virtual void SetValueTimeStamp(int AFieldIndex, TDateTime AValue) = 0;
  virtual void SetValueTimeStamp(int DateFieldIndex, int TimeFieldIndex, TDateTime Value) = 0;
  virtual void SetValueDate(int FieldIndex, TDateTime Value) = 0;
  virtual QString GetValue(int AFieldIndex) const = 0;
  virtual qint32 GetValueInt(int AFieldIndex) const = 0;
  virtual double GetValueReal(int FieldIndex, bool& ValueOK) const = 0;
  virtual double GetValueReal(int AFieldIndex) const = 0;
  virtual double GetValueReal(const QString& AFieldName) const = 0;
  virtual TDateTime GetValueTimeStamp(int FieldIndex) const = 0;
  virtual TDateTime GetValueTimeStamp(int DateFieldIndex, int TimeFieldIndex) const = 0;
  virtual TDateTime GetValueDate(int FieldIndex) const = 0;
  virtual bool GetValueEmpty(int FieldIndex) const = 0;
  virtual bool GetValueEmpty(const QString& AFieldName) const = 0;
  virtual qint32 GetRecordIndex_Intf() const = 0;
  virtual int FindFieldIndex(const QString& FieldName) const = 0;
  virtual bool CompareRecordValues_Intf(const IQuarloRecord* ARecord_Intf, int AStartIndex, int AEndIndex) const = 0;
};
