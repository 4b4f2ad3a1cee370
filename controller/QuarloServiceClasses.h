#pragma once
// Start-up registration of the service configuration's classes.

#include "objectmodel/Quarlo.ClassRegistration.h"

// Registers the rows of the committed table QuarloServiceClassIDs.inc (names only). Safe to
// run again.
void RegisterQuarloServiceClassIDs();

// The controller's class table: the service classes, the core configuration, the symbol
// standards, the document settings, the system configuration, the update list, users and
// permissions (a JSON form where the service exchanges them as JSON).
const QList<TQuarloClassRow>& ControllerClassTable();

// The controller's one start-up routine for classes: the object model's
// (RegisterObjectModelClasses), the service identifier table, then the class table.
void RegisterControllerClasses();
