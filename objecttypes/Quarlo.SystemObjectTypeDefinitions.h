#pragma once
// The system's object type definitions: one object for the whole run, created and loaded
// from "LTPDEF.SYS" of the system library folder by the core start and freed by the core
// stop.

#include <QString>

class TGClass_ObjectTypeDefinitions;

// nullptr before the core start made them and after the core stop.
TGClass_ObjectTypeDefinitions* SystemObjectTypeDefinitions();
// Replaces the system definitions by new, empty ones.
TGClass_ObjectTypeDefinitions* CreateSystemObjectTypeDefinitions();
// Creates the system definitions and loads ASyslibFolder + "LTPDEF.SYS" with the header
// check, then checks their structures against the system structures, sets the input
// categories, loads the data-sequence types and converts the dynamic units. A missing,
// damaged or foreign file, or a faulty structure, raises and the definitions made so far
// stay until they are freed.
void LoadSystemObjectTypeDefinitions(const QString& ASyslibFolder);
void FreeSystemObjectTypeDefinitions();
