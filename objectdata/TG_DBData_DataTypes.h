#pragma once
// The loaded measurement data of one location or query: one holder per data type descriptor.

#include "objectdata/TG_DBData_DataType.h"

class TGClass_DBData_DataTypes : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DBData_DataTypes, TG_Quarlo)
  QUARLO_PROPERTIES((Items, TGClass_DBData_DataType))
 public:
  static constexpr quint16 ClassID = 1102;

  TGClass_DBData_DataType* Holder(int AIndex) const;
  // Descriptors compared without regard to case; nullptr when none.
  TGClass_DBData_DataType* FindMesdataDataType(const QString& ADescriptor) const;
  TGClass_DBData_DataType* NeedMesdataDataType(const TGClass_MeasurementDataType& ADataType,
                                               bool AAssignTableStructures);
  bool HasLoadedMesdataDataType(const QString& ADescriptor) const;
  TGClass_DBData_DataType* FindLoadedMesdataDataType(const QString& ADescriptor) const;
  void UnloadMesdataDataTypes();

 protected:
  TGClass_DBData_DataTypes() = default;
};
