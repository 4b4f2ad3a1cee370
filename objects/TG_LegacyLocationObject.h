#pragma once
// The conversion of a location object of earlier versions (legacy/Quarlo.LegacyLocationObjects)
// into the location object.

#include "legacy/Quarlo.LegacyLocationObjects.h"

class TGClass_QuarloObject;

// The location object from a legacy one: identity and units, its object type (when it has
// one) as the object's own definitions, and its tables that have a core structure there
// (the others are skipped); with APrepare the run-time preparation follows.
void AssignLegacyLocationObject(const TSVO_LOCOBJ& ALegacy, TGClass_QuarloObject& AObject, bool APrepare);
