#pragma once
// The values of a record: the owning run-time list and the persistent collection.

#include "objectmodel/Quarlo.Collections.h"
#include "objectmodel/Quarlo.Declare.h"
#include "objectmodel/TG_OBJ.h"
#include "tables/TG_RecordValue.h"

class TMEMClass_RecordValues : public TQuarloObjectCollectionBase<TMEMClass_RecordValue> {
 public:
  TMEMClass_RecordValue* AppendRecordValue();
  TMEMClass_RecordValue* GetRecordValue(quint16 AIndex) const;  // the first with that field index
  TMEMClass_RecordValue* RecordValueNeeded(quint16 AIndex);
  void RemoveRecordValue(quint16 AIndex);
  void AssignClass(const TMEMClass_RecordValues& Source);
};

class TGClass_RecordValues : public TG_Quarlo {
  QUARLO_CLASS(TGClass_RecordValues, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_RecordValue))
 public:
  static constexpr quint16 ClassID = 332;
  TGClass_RecordValue* Value(int Index) const;
  TGClass_RecordValue* AddValue(quint16 AFieldIndex, const QString& AValue);
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) override;

 protected:
  TGClass_RecordValues() = default;
};
