#pragma once
// The classes of every library registered as the program does at start: for the stored
// forms' test and the fuzz targets that load any class.
#include "service/QuarloServiceClasses.h"
#include "dictionaries/Quarlo.DictionaryClasses.h"
#include "ground/description/GroundDescriptionClasses.h"
#include "graphics/elements/GraphicElementClasses.h"
#include "graphics/primitives/GraphicPrimitiveClasses.h"
#include "measurements/MeasurementClasses.h"
#include "objectmodel/Quarlo.ClassRegistration.h"
#include "objecttypes/Quarlo.ObjectTypeClasses.h"
#include "project/ProjectClasses.h"
#include "objects/ObjectClasses.h"
#include "queries/QueryClasses.h"
#include "ground/analysis/AnalysisClasses.h"
#include "objectdata/ObjectDataClasses.h"

// The table and database headers each define the field type: declared here, not included.
void RegisterDatabaseClasses();
void RegisterTableClasses();

inline void RegisterEveryFolder() {
  RegisterObjectModelClasses();
  RegisterControllerClasses();
  RegisterDictionaryClasses();
  RegisterDatabaseClasses();
  RegisterTableClasses();
  RegisterGraphicPrimitiveClasses();
  RegisterObjectTypeClasses();
  RegisterMeasurementClasses();
  RegisterGroundDescriptionClasses();
  RegisterProjectClasses();
  RegisterObjectClasses();
  RegisterQueryClasses();
  RegisterAnalysisClasses();
  RegisterObjectDataClasses();
  RegisterGraphicElementClasses();
}
