#pragma once
// The measurement data of one measuring point (an INVID) and the writing of measurement
// records into a project database: the storage layout of a data type's records, the single
// record writer, complex (master and detail) data types, copying and model conversion, bulk
// writing and the recalculation and validation of records. The database is never kept; every
// operation is given the open project database. User-interface thread only.

#include "objectdata/TG_DBData_DataTypes.h"

class TGClass_Database;

class TGClass_DBData_Measurements : public TG_Quarlo {
  QUARLO_CLASS(TGClass_DBData_Measurements, TG_Quarlo)
 public:
  static constexpr quint16 ClassID = 1103;

  // --- the data of a measuring point, the record writer, project deletion, complex data types
  // (TG_DBData_Measurements.cpp, TG_DBData_MeasurementsComplex.cpp)
  // --- end of the record writer and complex data types

  // --- copying and converting, bulk writing, calculation and validation
  // (TG_DBData_MeasurementsCopy.cpp, TG_DBData_MeasurementsBulk.cpp, TG_DBData_MeasurementsCalc.cpp)
  // --- end of copying, bulk writing and calculation

 protected:
  TGClass_DBData_Measurements() = default;

  // --- private parts of the record writer and complex data types
  // --- end of private parts of the record writer and complex data types
  // --- private parts of copying, bulk writing and calculation
  // --- end of private parts of copying, bulk writing and calculation
};
