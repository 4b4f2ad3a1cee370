#pragma once
// What the object transfer needs of the layer-description conversion: the comparison of the
// measurement data types of two databases before a copy, the conversion definitions of
// "ABDBSEP3.CNV", and the conversion of one loaded object into a new object of the target
// type (SEP3 or DABO) with its error lines and layer counts. The conversion itself is
// installed process-wide (not owned); until one is installed nothing is converted: the
// transfer offers no conversion and takes the data types of the source as they are.

#include <QString>
#include <QStringList>

#include "exchange/conversion/LayerDescriptionSplitter.h"

class TGClass_Database;
class TGClass_QuarloObject;

class IQuarloObjectConversion {
 public:
  virtual ~IQuarloObjectConversion() = default;

  // Compares the measurement data types of the object types between the databases; with
  // differences the user sees them and may change the options (the bits of
  // MeasurementOption_...). True when there are none or the user confirmed.
  virtual bool CheckTargetDataTypeDiffs(TGClass_Database& ASource, TGClass_Database& ADestination,
                                        const QStringList& AObjectTypes, quint32& AOptions) = 0;

  // Loads the SEP3 conversion definitions (the configuration folder's "ABDBSEP3.CNV"): a
  // missing file raises 1044 with its path, a damaged one its reader's error.
  virtual void LoadStandard() = 0;
  // A conversion definition lists the object type (any case).
  virtual bool HasConversionDefinition(const QString& AObjectType) = 0;

  // Converts ASource into ADestination (a new object of the target type, initialised by the
  // caller): with APlainObjectConversion the definition's plain object conversion (the
  // SABIS form), otherwise the SEP-to-SEP3 conversion with the definition's code
  // transformers. Error lines are appended, the counters of AStatistic raised. False: the
  // object is refused.
  virtual bool ConvertToSEP3(TGClass_QuarloObject& ASource, TGClass_QuarloObject& ADestination,
                             bool APlainObjectConversion, QStringList& AErrors, TLayerStatistic& AStatistic) = 0;
  // The SEP-to-DABO conversion with the three code lists. False: the conversion failed or
  // was cancelled, and the object is refused.
  virtual bool ConvertToDABO(TGClass_QuarloObject& ASource, TGClass_QuarloObject& ADestination,
                             const QStringList& APetroList, const QStringList& AGeneseList,
                             const QStringList& AStratList, QStringList& AErrors, TLayerStatistic& AStatistic) = 0;
};

// The installed conversion (not owned); nullptr: none.
inline IQuarloObjectConversion*& InstalledObjectConversionSlot() {
  static IQuarloObjectConversion* conversion = nullptr;
  return conversion;
}
inline void SetObjectConversion(IQuarloObjectConversion* AConversion) { InstalledObjectConversionSlot() = AConversion; }
inline IQuarloObjectConversion* ObjectConversion() { return InstalledObjectConversionSlot(); }
