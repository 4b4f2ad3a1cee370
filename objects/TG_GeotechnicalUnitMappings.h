#pragma once
// The unit-system mappings of the geotechnical module configuration, as the unit-system list
// reaches them when a unit system is copied or removed.

#include "objects/TG_UnitSystems.h"

// Forwards to the module configuration of the process (nothing while there is none). One
// instance for the process; the core start installs it after loading the configuration and
// removes it before freeing it.
IQuarloGeotechnicalUnitMappings* KelvorGeotechnicalUnitMappings();
