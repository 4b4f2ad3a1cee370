#pragma once
// What a location object asks of the ground description it keeps as the class data of one of
// its tables. The ground-description classes implement these; the location object finds them
// by a cast of the table's class data.

#include <QString>
#include <QStringList>

#include "base/StringList.h"

class TG_Quarlo;

// The ground description of a location that a table keeps as class data, as far as the
// object uses it.
class IQuarloObjectGroundDescription {
 public:
  virtual ~IQuarloObjectGroundDescription() = default;
  virtual bool UGL_InvalidConfigFile() = 0;
  virtual void UGL_GetDescriptionTypesAsListSamples(TStrings& AList, const QString& AMesKennung) = 0;
  // Converts the boreholes' values into the unit system.
  virtual void UGL_UnitSystemConvert(const QString& AUnitSystem) = 0;
  // Moves the boreholes' samples to the project and object number.
  virtual void UGL_ChangeSampleINVIDs(const QString& ANewPRJID, qint64 ANewLOCID) = 0;
  // The borehole of the description-type macro; the first borehole for an empty one.
  virtual TG_Quarlo* UGL_FindBorehole(const QString& ADescriptionTypeMacro) = 0;
  // Some borehole has layers.
  virtual bool UGL_HasLayerData() = 0;
  // The description types of the boreholes as layer-table names of the table ADescriptor.
  virtual void UGL_GetDescriptionTypesAsList(const QString& ADescriptor, QStringList& AList) = 0;
};

// What a borehole ground description is (a layer data class of its own).
class IQuarloGroundDescriptionBorehole {
 public:
  virtual ~IQuarloGroundDescriptionBorehole() = default;
  // The full-text macro of the borehole's log texts in that translation language.
  virtual QString UGL_GetDefaultMacro(int ATranslateTRC) = 0;
};
