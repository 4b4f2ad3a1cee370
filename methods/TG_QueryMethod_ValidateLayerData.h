#pragma once
// The syntax check of the layer data of the result objects of an executed object query: every
// layer table and every layer-description category table of an object is checked; an object
// with errors is put once into the result of AInvalidObjects and counted. Nothing is saved.
// Created for one call.

#include "base/StringList.h"

class TGClass_Database;
class TGClass_GQQuery;

class TGClass_QueryMethod_ValidateLayerData {
 public:
  // The number of objects with syntax errors; AErrorLog (may be null) gets one line per error.
  int Execute(TGClass_Database& ADatabase, TGClass_GQQuery& AGQQuery, TGClass_GQQuery& AInvalidObjects,
              TStrings* AErrorLog);
};
