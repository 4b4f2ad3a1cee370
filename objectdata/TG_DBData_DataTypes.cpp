/*
 * Finds, creates and unloads the holders of a list by walking it from the front. The search by
 * descriptor carries the other lookups: a holder is created only when it finds none, and the
 * loaded-only variants add a test of StateLoaded to it. Unloading goes through the holders without
 * taking any out of the list.
 */
#include "objectdata/TG_DBData_DataTypes.h"

#include "measurements/TG_MeasurementDataType.h"
#include "objectmodel/Quarlo.TypedAccess.h"

TGClass_DBData_DataType* TGClass_DBData_DataTypes::Holder(int AIndex) const {
  return QuarloCast<TGClass_DBData_DataType>(At(AIndex)->AsQuarlo());
}

TGClass_DBData_DataType* TGClass_DBData_DataTypes::FindMesdataDataType(const QString& ADescriptor) const {
  for (int i = 0; i < Count(); ++i)
    if (Holder(i)->DataTypeDesc().compare(ADescriptor, Qt::CaseInsensitive) == 0) return Holder(i);
  return nullptr;
}

TGClass_DBData_DataType* TGClass_DBData_DataTypes::NeedMesdataDataType(const TGClass_MeasurementDataType& ADataType,
                                                                       bool AAssignTableStructures) {
  TGClass_DBData_DataType* h = FindMesdataDataType(ADataType.Descriptor());
  // An existing holder is returned as it stands, loaded or not; AAssignTableStructures counts only
  // for a new one.
  if (h) return h;
  h = AddItemOf<TGClass_DBData_DataType>(this);
  h->InitializeDataType(ADataType, AAssignTableStructures);
  return h;
}

bool TGClass_DBData_DataTypes::HasLoadedMesdataDataType(const QString& ADescriptor) const {
  const TGClass_DBData_DataType* h = FindMesdataDataType(ADescriptor);
  return h && h->StateLoaded;
}

TGClass_DBData_DataType* TGClass_DBData_DataTypes::FindLoadedMesdataDataType(const QString& ADescriptor) const {
  TGClass_DBData_DataType* h = FindMesdataDataType(ADescriptor);
  return h && h->StateLoaded ? h : nullptr;
}

void TGClass_DBData_DataTypes::UnloadMesdataDataTypes() {
  for (int i = 0; i < Count(); ++i) Holder(i)->UnLoadMesdataDataType(true);
}
