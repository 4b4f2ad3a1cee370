#pragma once
// What an element asks of the measurement-data holder of its object frame (the frame answers
// it through GetDATA_MesData): the holder lives in the chart library above the elements, so
// the element reaches it only through this interface.

#include <QString>
#include <QStringList>

class TGClass_MeasurementDescription;

class IQuarloMesdataHolder {
 public:
  static constexpr const char* IID = "{8C1B52E4-3F0D-4A7B-9E21-6D5A0C4F7B13}";
  virtual ~IQuarloMesdataHolder() = default;
  // Loads the measurement data of the INVIDs for the data types from the named database
  // (what is already loaded is kept); ALoadOptions are the holder's load option bits.
  virtual void MESDATA_LoadDataGraphic(const QString& ADatabaseName, const QStringList& AInvidList,
                                       const QStringList& ADatTypList, quint8 ALoadOptions,
                                       const QString& AUnitSystem) = 0;
  // The measurement description the holder works with; nullptr when it has none.
  virtual TGClass_MeasurementDescription* MESDATA_GetMeasurementDescription() = 0;
};
