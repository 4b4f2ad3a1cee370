#pragma once
// Start-up registration of the service configuration's classes.

#include "objectmodel/Quarlo.ClassRegistration.h"

// Registers the rows of the committed table QuarloServiceClassIDs.inc (names only). Safe to
// run again.
void RegisterQuarloServiceClassIDs();

// The service's class table: the service and HTTP server classes, message stack, request
// history, data pools, data sets, structure definitions and permissions (a JSON form where the
// service exchanges them as JSON).
const QList<TQuarloClassRow>& ControllerClassTable();

// The one start-up routine for the classes of the service configuration: the configuration's
// (RegisterConfigClasses), the tables', the graphic documents' (with the elements', the pages'
// and the primitives'), the ground descriptions', the service identifier table, then the
// service's class table.
void RegisterControllerClasses();
