#pragma once
// Start-up registration of the classes of the measurement and general-data import.

#include "objectmodel/Quarlo.ClassRegistration.h"

// Runs the GIS and the object data registrations (and with them the libraries below), then
// the class table of this folder. Safe to run again.
void RegisterImportClasses();
const QList<TQuarloClassRow>& ImportClassTable();
