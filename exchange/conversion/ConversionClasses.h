#pragma once
// Start-up registration of the classes of the layer-description conversion.

#include "objectmodel/Quarlo.ClassRegistration.h"

// Runs the ground descriptions' registration (and with it the libraries below), then the
// class table of this folder. Safe to run again.
void RegisterConversionClasses();
// The class table of the layer-description conversion.
const QList<TQuarloClassRow>& ConversionClassTable();
